/*
 * Holds the shipped sounds against what the game needs of them. The built files are decoded and
 * measured for peak and seam, names gathered by pattern from source and content are looked up, and
 * each engine is played into memory to see its pitch rise. A name that the patterns do not catch
 * goes unchecked, so new ways of naming a sound need a pattern here.
 */
#include "core/audio/AudioManager.h"
#include "core/json/JsonParser.h"
#include "engine/audio/Audio.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "tests/support/ContentTest.h"
#include "tests/support/Paths.h"

#include <vorbis/vorbisfile.h>

#include <regex>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using ShippedSounds = ContentTest;

fs::path builtAssets()
{
    return buildFolder() / "assets/Common";
}

// Returns the first channel only, and nothing if the file does not open.
std::vector<float> decode(const fs::path& file)
{
    std::vector<float> samples;
    OggVorbis_File ogg;
    if (ov_fopen(file.c_str(), &ogg) != 0)
        return samples;
    float** channels = nullptr;
    // The library owns the buffers and reuses them, so each block is copied before the next read.
    // Zero ends the stream, and a negative count, an error, ends the loop too.
    for (long count = 0; (count = ov_read_float(&ogg, &channels, 4096, nullptr)) > 0;)
        samples.insert(samples.end(), channels[0], channels[0] + count);
    ov_clear(&ogg);
    return samples;
}

float largestStep(std::span<const float> samples)
{
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// What the pattern's first group catches in the files below a folder of the project, on lines that hold the hint.
std::set<std::string> namesIn(const char* folder, const char* hint, const std::string& pattern)
{
    std::set<std::string> names;
    const std::regex expression(pattern);
    for (const auto& entry : fs::recursive_directory_iterator(sourceFolder() / folder)) {
        // A folder gets an empty stream, so the loop below does nothing for it.
        std::istringstream lines(entry.is_regular_file() ? *readFile(entry.path()) : "");
        for (std::string line; std::getline(lines, line);) {
            if (line.find(hint) == std::string::npos)
                continue;
            for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end; ++match)
                names.insert((*match)[1]);
        }
    }
    // A pattern that matches nothing has most likely fallen behind the code, and the checks on its
    // names would pass unnoticed.
    EXPECT_FALSE(names.empty()) << pattern;
    return names;
}

// The mean pitch in hertz, weighted by power, of a second of what is playing.
float listenToPitch()
{
    // Discards the first samples, so the measurement does not include the moment at which the
    // parameter changed.
    audio().render(4096);
    const std::vector<float> samples = audio().render(Audio::kMemorySampleRate);
    float power = 0;
    float slopePower = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        power += samples[i] * samples[i];
        slopePower += std::pow(samples[i] - samples[i - 1], 2.0f);
    }
    // For a sine, the root mean square of the steps is about 2 * pi * frequency / rate times that
    // of the samples, which is solved here for the frequency. At a rate of 48000, say, a ratio of
    // 0.1 gives about 764 hertz. Silence divides zero by zero and gives NaN.
    return std::sqrt(slopePower / power) * Audio::kMemorySampleRate / (2 * std::numbers::pi_v<float>);
}

} // namespace

// The end of a loop leads into its start; any other sound starts and ends in silence, which is the same test.
TEST_F(ShippedSounds, NoneIsSilentOrLoudOrClicks)
{
    constexpr float kMinus3Decibels = 0.708f;
    constexpr std::size_t kNearSeam = 200;
    for (const char* folder : {"audio", "music"}) {
        for (const auto& entry : fs::directory_iterator(builtAssets() / folder)) {
            SCOPED_TRACE(entry.path().filename());
            const std::vector<float> samples = decode(entry.path());
            // The spans of 200 samples below need this length, and a file that could not be
            // decoded is caught here as well.
            ASSERT_GT(samples.size(), kNearSeam);
            const auto [lowest, highest] = std::ranges::minmax(samples);
            EXPECT_THAT(std::max(-lowest, highest), testing::AllOf(testing::Gt(0.03f), testing::Lt(kMinus3Decibels)));
            // The jump from the last sample to the first may be little larger than the steps
            // around it. If those reach 0.02, a jump of 0.024 passes and one of 0.03 counts as a
            // click.
            const float usualStep = std::max(largestStep(std::span(samples).first(kNearSeam)),
                                             largestStep(std::span(samples).last(kNearSeam)));
            EXPECT_LT(std::abs(samples.front() - samples.back()), usualStep + 0.005f);
        }
    }
}

TEST_F(ShippedSounds, EveryNameInTheCodeAndTheContentExists)
{
    const nlohmann::json definitions = parseJsonFile("json/audio.json");
    for (const auto& sound : definitions["sounds"]) {
        // A sound is either a bare file name or an object that holds one.
        const std::string file = sound.is_object() ? sound["file"] : sound;
        EXPECT_TRUE(fs::exists(builtAssets() / "audio" / (file + ".ogg"))) << file;
    }

    // The name must end in a small letter or a digit, so a literal such as "engine_", to which
    // code adds a suffix, is not taken for a whole name. The patterns before it use groups that do
    // not capture, which keeps the name the first group.
    const std::string name = R"re("([\w-]*[a-z0-9])")re";
    std::set<std::string> sounds = namesIn("Classes", "play", R"(play(?:Sound|Effect\w*)\([^"]*)" + name);
    sounds.merge(namesIn("Classes", "WithSound", R"(onClickWithSound\([^,]*, [^,]*, )" + name));
    // The hint lacks its first letter so that it fits "sound" as well as "hornSound".
    sounds.merge(namesIn("assets/json", "ound\"", R"re("(?:sound|hornSound|turboFlutterSound)": )re" + name));
    sounds.merge(namesIn("assets/json", "\"range\"", R"re(\{"id": )re" + name + R"re(, "range": .*"pitch")re"));
    for (const std::string& sound : sounds)
        EXPECT_TRUE(AudioManager::getInstance()->hasSound(sound)) << sound;

    for (const std::string& event : namesIn("assets/json", "Sound\"", R"re("(?:engine|impact)Sound": )re" + name))
        EXPECT_TRUE(definitions["events"].contains(event)) << event;
    for (const char* folder : {"Classes", "assets/json"}) {
        for (const std::string& track : namesIn(folder, "bgm_", R"((bgm_\w+))"))
            EXPECT_TRUE(fs::exists(builtAssets() / getMusicTrackFileName(track))) << track;
    }
}

TEST_F(ShippedSounds, EveryEngineIsHeardAtAllRevsAndRisesWithThem)
{
    audio().open(Audio::Output::Memory);
    const nlohmann::json definitions = parseJsonFile("json/audio.json");
    for (const auto& event : definitions["events"].items()) {
        if (!event.value().contains("rpm"))
            continue;
        AudioEvent* motor = AudioManager::getInstance()->createEvent(event.key());
        motor->start();
        float lastPitch = 0;
        for (const float rpm : {0.0f, 0.4f, 5.0f}) {
            motor->setParameter("rpm", rpm);
            const float pitch = listenToPitch();
            // Each pitch is compared with the one before and then takes its place. The first is
            // compared with 0, and the NaN of a silent engine fails any comparison.
            EXPECT_GT(pitch, std::exchange(lastPitch, pitch)) << event.key() << " at " << rpm;
        }
        // Released so that the next engine is heard alone.
        AudioManager::getInstance()->releaseEvent(motor);
    }
}
