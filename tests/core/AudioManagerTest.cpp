/*
 * Feeds made-up sound definitions to the audio manager and judges it by the samples that an output
 * in memory renders. A test writes its definition, moves the rpm of one event and compares the
 * loudness and crossings of successive readings. The event is created at the first reading, so the
 * definition has to be written before that.
 */
#include "core/audio/AudioManager.h"
#include "tests/support/ContentTest.h"
#include "tests/support/Listening.h"

using namespace engine;

namespace {

constexpr float kSilence = 0.0005f;

class AudioManagerTest : public ContentTest {
protected:
    AudioManagerTest() { audio().open(Audio::Output::Memory); }

    // An event "motor" with these sounds on its parameter "rpm".
    void define(const std::string& sounds)
    {
        writeAsset("json/audio.json", R"({"minInterval": 0, "musicVolume": 1,
            "sounds": {"low": "rank-progress-up", "high": "engine_buggy_high", "click": "menu-click"},
            "events": {"motor": {"rpm": [)" +
                                          sounds + "]}}}");
    }

    static AudioManager& manager() { return *AudioManager::getInstance(); }

    Heard listenAt(float rpm)
    {
        // The event is made once and kept, so later calls move the parameter of the same live
        // event. One that has stopped is started again.
        if (!motor)
            motor = manager().createEvent("motor");
        if (!motor->isRunning())
            motor->start();
        motor->setParameter("rpm", rpm);
        return listenToMixer();
    }

    AudioEvent* motor = nullptr;
};

} // namespace

TEST_F(AudioManagerTest, LoopsRiseInPitchAndCrossFadeWhereTheirRangesOverlap)
{
    // Over 0 to 0.6 the pitch of low goes from 1 to 2.5, so at 0.4 it is 1 + 1.5 * 0.4 / 0.6 = 2.
    // The volume of high is 0, which leaves the fade of low alone to be heard: at 0.55 a quarter
    // of the overlap from 0.4 to 0.6 remains, and the expected loudness of one half is the square
    // root of that quarter.
    define(
        R"({"id": "low", "range": [0, 0.6], "pitch": [1, 2.5]}, {"id": "high", "range": [0.4, 1], "volume": [0, 0]})");
    const Heard idle = listenAt(0);
    const Heard revved = listenAt(0.4f);
    EXPECT_NEAR(revved.crossings / idle.crossings, 2, 0.06f);
    EXPECT_NEAR(listenAt(0.55f).loudness / revved.loudness, 0.5f, 0.05f);
    EXPECT_LT(listenAt(0.7f).loudness, kSilence);
}

TEST_F(AudioManagerTest, LoopsThatTouchOrLeaveAGapAreHeard)
{
    // The overlap at 0.3 has no width and the last range is a single point, so a fade or pitch
    // that divides by the width would meet zero here.
    define(
        R"({"id": "low", "range": [0, 0.3]}, {"id": "high", "range": [0.3, 0.5]}, {"id": "low", "range": [0.8, 0.8]})");
    for (const float rpm : {0.1f, 0.3f, 0.4f, 0.8f})
        EXPECT_GT(listenAt(rpm).loudness, 0.01f) << rpm;
}

TEST_F(AudioManagerTest, AOneShotFiresInItsDirectionAndNoSoonerThanItsInterval)
{
    define(R"({"id": "high", "range": [0.2, 1], "oneshot": true, "direction": 1, "interval": 5})");
    const auto firesAt = [&](float rpm) {
        // Stops the earlier shot, whose tail would otherwise count as a new one.
        manager().stopAllEffects();
        return listenAt(rpm).loudness > kSilence;
    };
    manager().update(10);
    EXPECT_TRUE(firesAt(0.5f));
    // 0.5 to 0.8 rises, but no time has passed since the last shot. After ten more seconds 0.8 to
    // 0.6 falls, against the direction, and 0.6 to 0.7 meets both conditions without leaving the
    // range.
    EXPECT_FALSE(firesAt(0.8f));
    manager().update(10);
    EXPECT_FALSE(firesAt(0.6f));
    EXPECT_TRUE(firesAt(0.7f));
}

TEST_F(AudioManagerTest, ALiveEventTakesItsNewDefinitionOnReload)
{
    define(R"({"id": "low", "range": [0, 1]})");
    const Heard before = listenAt(0.5f);
    define(R"({"id": "low", "range": [0, 1], "pitch": [2, 2]})");
    // The event made before the reload is still the one played, so it must stay valid and take the
    // doubled pitch.
    manager().reload();
    EXPECT_NEAR(listenAt(0.5f).crossings / before.crossings, 2, 0.06f);
}

TEST_F(AudioManagerTest, MutingAndPausingSilenceWhatPlays)
{
    define(R"({"id": "low", "range": [0, 1]})");
    manager().playEffect("low", true);
    manager().setEffectsMute(true);
    EXPECT_LT(listenToMixer().loudness, kSilence);
    manager().setEffectsMute(false);
    manager().pauseAudio();
    EXPECT_LT(listenToMixer().loudness, kSilence);
    // The sound is not played again here, so hearing it shows that it lived through both the mute
    // and the pause.
    manager().resumeAudio();
    EXPECT_GT(listenToMixer().loudness, 0.01f);
}

TEST_F(AudioManagerTest, ACooldownHoldsASoundBack)
{
    const auto plays = [] { return manager().playEffectTimeLimited(1, "menu-click") != AudioManager::kNoEffect; };
    EXPECT_TRUE(plays());
    manager().update(0.9f);
    EXPECT_FALSE(plays());
    // 0.9 + 0.2 passes the cooldown of 1 only if the refused attempt in between did not start it
    // afresh.
    manager().update(0.2f);
    EXPECT_TRUE(plays());
}
