/*
 * Renders sounds into memory and judges what the mixer gives by its loudness and its crossings,
 * which follow the pitch.
 */
#include "engine/audio/Audio.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Listening.h"

using namespace engine;

namespace {

constexpr const char* kLoop = "audio/rank-progress-up.ogg";

class Sound : public EngineTest {
protected:
    Sound() { audio().open(Audio::Output::Memory); }
};

} // namespace

TEST_F(Sound, GainAndRateReachAPlayingEffect)
{
    const Audio::EffectId id = audio().playEffect(kLoop, true, 1, 1);
    const Heard plain = listenToMixer();
    ASSERT_GT(plain.loudness, 0.01f);
    audio().setEffectRate(id, 2);
    audio().setEffectGain(id, 0.5f);
    // Half the gain times half the effects volume leaves a quarter of the loudness, and twice the
    // rate doubles the crossings.
    audio().setEffectsVolume(0.5f);
    const Heard changed = listenToMixer();
    EXPECT_NEAR(changed.crossings / plain.crossings, 2, 0.05f);
    EXPECT_NEAR(changed.loudness / plain.loudness, 0.25f, 0.02f);
}

TEST_F(Sound, PausingAllSparesLaterEffectsAndStaleIdsAreIgnored)
{
    const Audio::EffectId first = audio().playEffect(kLoop, true, 1, 1);
    audio().pauseAllEffects();
    EXPECT_LT(listenToMixer().loudness, 1e-4f);
    audio().stopEffect(first);
    audio().playEffect(kLoop, true, 1, 1);
    // The first effect has already stopped; its old id must not reach the second one, which would
    // fall silent.
    audio().stopEffect(first);
    EXPECT_GT(listenToMixer().loudness, 0.01f);
}

TEST_F(Sound, MusicLoopsAndPauses)
{
    audio().playMusic(kLoop);
    // Plays five seconds on first, so that music that did not start over could have run out.
    audio().render(5 * Audio::kMemorySampleRate);
    EXPECT_GT(listenToMixer().loudness, 0.01f);
    audio().pauseMusic();
    EXPECT_LT(listenToMixer().loudness, 1e-4f);
    audio().resumeMusic();
    EXPECT_GT(listenToMixer().loudness, 0.01f);
}
