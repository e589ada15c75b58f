#include "engine/audio/Audio.h"
#include "tests/support/EngineTest.h"

#include <numeric>

using namespace engine;

namespace {

constexpr const char* kLoop = "audio/rank-progress-up.ogg";

class Sound : public EngineTest {
protected:
    struct Heard {
        float loudness;
        float crossings;
    };

    Sound() { audio().open(Audio::Output::Memory); }

    // One second, after the mixer has faded to the latest settings.
    static Heard listen()
    {
        audio().render(4096);
        const std::vector<float> samples = audio().render(Audio::kMemorySampleRate);
        Heard heard{
            std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0f) / samples.size()), 0};
        for (std::size_t i = 1; i < samples.size(); ++i)
            heard.crossings += samples[i - 1] < 0 && samples[i] >= 0;
        return heard;
    }
};

} // namespace

TEST_F(Sound, GainAndRateReachAPlayingEffect)
{
    const Audio::EffectId id = audio().playEffect(kLoop, true, 1, 1);
    const Heard plain = listen();
    ASSERT_GT(plain.loudness, 0.01f);
    audio().setEffectRate(id, 2);
    audio().setEffectGain(id, 0.5f);
    audio().setEffectsVolume(0.5f);
    const Heard changed = listen();
    EXPECT_NEAR(changed.crossings / plain.crossings, 2, 0.05f);
    EXPECT_NEAR(changed.loudness / plain.loudness, 0.25f, 0.02f);
}

TEST_F(Sound, PausingAllSparesLaterEffectsAndStaleIdsAreIgnored)
{
    const Audio::EffectId first = audio().playEffect(kLoop, true, 1, 1);
    audio().pauseAllEffects();
    EXPECT_LT(listen().loudness, 1e-4f);
    audio().stopEffect(first);
    audio().playEffect(kLoop, true, 1, 1);
    audio().stopEffect(first);
    EXPECT_GT(listen().loudness, 0.01f);
}

TEST_F(Sound, MusicLoopsAndPauses)
{
    audio().playMusic(kLoop);
    audio().render(5 * Audio::kMemorySampleRate);
    EXPECT_GT(listen().loudness, 0.01f);
    audio().pauseMusic();
    EXPECT_LT(listen().loudness, 1e-4f);
    audio().resumeMusic();
    EXPECT_GT(listen().loudness, 0.01f);
}
