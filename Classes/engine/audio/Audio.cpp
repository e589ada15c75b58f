/*
 * Plays effects and music through OpenAL. Each effect file is decoded whole into a buffer that is
 * kept by file name, and each playing effect has a source of its own, found by id. Music is
 * decoded piece by piece into a ring of buffers queued on one source, which update() must refill
 * regularly. Without a context, effect ids are still handed out and calls on them find nothing to
 * change. The device opens on first use, and close() releases sources before buffers, and both
 * before the context.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/OggStream.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kMaxEffects = 48;
// Counted over all channels, at two bytes each: 16 MiB, or about 95 seconds of stereo at 44100 Hz.
// A longer effect is cut off there.
constexpr std::size_t kMaxEffectSamples = 1 << 23;
// Together about two seconds, which outlasts the building of a race.
constexpr std::size_t kMusicBufferCount = 12;
// Also counted over all channels, so a stereo buffer holds 4096 moments of sound.
constexpr std::size_t kMusicBufferSamples = 8192;

ALint query(ALuint source, ALenum what)
{
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

void fill(ALuint buffer, OggStream& stream, std::size_t maxSamples, bool loop)
{
    const std::vector<std::int16_t> samples = stream.read(maxSamples, loop);
    alBufferData(buffer, stream.getChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 samples.size() * sizeof(std::int16_t), stream.getSampleRate());
}

ALCdevice* openDevice(Audio::Output output)
{
    if (output == Audio::Output::Memory)
        return alcLoopbackOpenDeviceSOFT(nullptr);
    // The library and the system's sound layers below it write each thing that they tried and that failed, where the
    // player reads the game's messages: a page of errors for what the game says in one line.
    ALCdevice* device = nullptr;
    withoutStandardError([&] { device = alcOpenDevice(nullptr); });
    return device;
}

} // namespace

Audio& audio()
{
    // Never deleted, so it stays usable for code that runs late during exit.
    static auto& instance = *new Audio;
    return instance;
}

Audio::Audio()
{
    effects.reserve(kMaxEffects);
}
Audio::~Audio() = default;

void Audio::open(Output output)
{
    // Opening again starts afresh: the old device goes, and with it every decoded effect.
    close();
    // Set before anything can fail, so that isAudible() does not try a missing sound card again
    // for every sound.
    opened = true;
    if (output == Output::None)
        return;
    // Pairs of attribute and value, ended by 0. They have to match the mono floats that render()
    // asks for.
    constexpr ALCint kMemoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                        ALC_MONO_SOFT,
                                        ALC_FORMAT_TYPE_SOFT,
                                        ALC_FLOAT_SOFT,
                                        ALC_FREQUENCY,
                                        kMemorySampleRate,
                                        0};
    device = openDevice(output);
    context = device ? alcCreateContext(device, output == Output::Memory ? kMemoryFormat : nullptr) : nullptr;
    if (!context) {
        log("No sound card: playing in silence");
        return;
    }
    alcMakeContextCurrent(context);
    alGenSources(1, &musicSource);
    musicBuffers.resize(kMusicBufferCount);
    alGenBuffers(musicBuffers.size(), musicBuffers.data());
    // Applies a volume that was set before the source existed.
    setMusicVolume(musicVolume);
}

void Audio::close()
{
    // OpenAL refuses to delete a buffer that a source still uses, so effects and music let go of
    // theirs first.
    stopAllEffects();
    stopMusic();
    if (context) {
        alDeleteSources(1, &musicSource);
        alDeleteBuffers(musicBuffers.size(), musicBuffers.data());
        for (const auto& [file, buffer] : buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::exchange(context, nullptr));
    }
    if (device)
        alcCloseDevice(std::exchange(device, nullptr));
    // Needed without a context too: silent entries hold 0 and would stay silent after a later
    // open().
    buffers.clear();
}

bool Audio::isAudible()
{
    if (!opened)
        open(Output::SoundCard);
    return context != nullptr;
}

std::vector<float> Audio::render(int sampleCount)
{
    std::vector<float> samples(sampleCount);
    constexpr int kStep = 1024;
    // Goes in small steps so that update() can refill the music queue in between: 2500 samples are
    // rendered as 1024, 1024 and 452. Without a context the result is all zeros.
    for (int done = 0; context && done < sampleCount; done += kStep) {
        update();
        alcRenderSamplesSOFT(device, samples.data() + done, std::min(kStep, sampleCount - done));
    }
    return samples;
}

// 0 when there is nothing to hear.
unsigned Audio::findBuffer(const std::string& file)
{
    // Has to come before the entry is made, since it may call open(), which clears the map.
    const bool audible = isAudible();
    // A file that cannot be loaded keeps its 0, so it is neither tried nor noted again until
    // close().
    const auto [entry, isNew] = buffers.try_emplace(file, 0);
    if (!isNew)
        return entry->second;
    if (!audible) {
        if (!files().exists(file))
            files().noteMissingAsset(file);
    } else if (const std::unique_ptr<OggStream> stream = OggStream::open(file)) {
        alGenBuffers(1, &entry->second);
        fill(entry->second, *stream, kMaxEffectSamples, false);
    }
    return entry->second;
}

Audio::EffectId Audio::playEffect(const std::string& file, bool loop, float rate, float gain)
{
    const EffectId id = ++lastId;
    const ALuint buffer = findBuffer(file);
    // Finished effects give up their places before the limit is checked.
    dropFinishedEffects();
    if (buffer == 0 || effects.size() >= kMaxEffects)
        return id;
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, buffer);
    alSourcei(source, AL_LOOPING, loop);
    // Ids rise, so appending keeps the list sorted for findEffect(). The entry must exist before
    // the gain and rate are set, as both look it up by id.
    effects.push_back({id, {source, gain}});
    setEffectGain(id, gain);
    setEffectRate(id, rate);
    alSourcePlay(source);
    return id;
}

Audio::Effect* Audio::findEffect(EffectId id)
{
    const auto effect = std::ranges::lower_bound(effects, id, {}, &std::pair<EffectId, Effect>::first);
    return effect == effects.end() || effect->first != id ? nullptr : &effect->second;
}

unsigned Audio::sourceOf(EffectId id)
{
    const Effect* effect = findEffect(id);
    return effect ? effect->source : 0;
}

void Audio::dropFinishedEffects()
{
    // Paused effects are not in the stopped state and therefore stay.
    std::erase_if(effects, [](const auto& entry) {
        const bool finished = query(entry.second.source, AL_SOURCE_STATE) == AL_STOPPED;
        if (finished)
            alDeleteSources(1, &entry.second.source);
        return finished;
    });
}

void Audio::setEffectGain(EffectId id, float gain)
{
    if (Effect* effect = findEffect(id); effect && effect->source) {
        // Keeps the effect's own gain apart from the common volume: 0.5 at volume 0.4 plays at
        // 0.2, and returns to 0.5 when the volume is 1 again.
        effect->gain = gain;
        alSourcef(effect->source, AL_GAIN, gain * effectsVolume);
    }
}

void Audio::setEffectRate(EffectId id, float rate)
{
    if (const ALuint source = sourceOf(id))
        alSourcef(source, AL_PITCH, rate);
}

void Audio::pauseEffect(EffectId id)
{
    if (const ALuint source = sourceOf(id))
        alSourcePause(source);
}

void Audio::resumeEffect(EffectId id)
{
    // Playing a source that is already playing would start it from the beginning.
    if (const ALuint source = sourceOf(id); source && query(source, AL_SOURCE_STATE) == AL_PAUSED)
        alSourcePlay(source);
}

void Audio::stopEffect(EffectId id)
{
    if (const ALuint source = sourceOf(id)) {
        alDeleteSources(1, &source);
        std::erase_if(effects, [id](const auto& entry) { return entry.first == id; });
    }
}

void Audio::pauseAllEffects()
{
    for (const auto& [id, effect] : effects)
        pauseEffect(id);
}

void Audio::resumeAllEffects()
{
    for (const auto& [id, effect] : effects)
        resumeEffect(id);
}

void Audio::stopAllEffects()
{
    // stopEffect() erases the entry, which would break a loop over the list itself.
    while (!effects.empty())
        stopEffect(effects.front().first);
}

void Audio::setEffectsVolume(float volume)
{
    effectsVolume = volume;
    for (const auto& [id, effect] : effects)
        setEffectGain(id, effect.gain);
}

void Audio::playMusic(const std::string& file)
{
    stopMusic();
    music = OggStream::open(file);
    if (!isAudible() || !music)
        return;
    for (const ALuint buffer : musicBuffers)
        queueMusic(buffer);
    alSourcePlay(musicSource);
}

void Audio::stopMusic()
{
    music.reset();
    musicPaused = false;
    if (!context)
        return;
    alSourceStop(musicSource);
    // Detaches all queued buffers so that they can be filled anew. The source must have stopped
    // first.
    alSourcei(musicSource, AL_BUFFER, AL_NONE);
}

void Audio::pauseMusic()
{
    musicPaused = true;
    if (context)
        alSourcePause(musicSource);
}

void Audio::resumeMusic()
{
    // Cleared first, because update() does nothing while the music is paused; it then restarts the
    // source.
    musicPaused = false;
    update();
}

void Audio::setMusicVolume(float volume)
{
    musicVolume = volume;
    if (context)
        alSourcef(musicSource, AL_GAIN, volume);
}

void Audio::queueMusic(unsigned buffer)
{
    fill(buffer, *music, kMusicBufferSamples, true);
    alSourceQueueBuffers(musicSource, 1, &buffer);
}

void Audio::update()
{
    if (!context || !isMusicPlaying())
        return;
    // Each buffer that has been played is taken off the front of the queue, refilled and put at
    // its end.
    for (ALint played = query(musicSource, AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(musicSource, 1, &buffer);
        queueMusic(buffer);
    }
    // It was paused, or ran dry during a long frame.
    if (query(musicSource, AL_SOURCE_STATE) != AL_PLAYING)
        alSourcePlay(musicSource);
}

} // namespace engine
