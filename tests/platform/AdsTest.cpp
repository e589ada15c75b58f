/*
 * Checks rewards, failures, the return of the music, the interstitial delay and the daily limits
 * by reporting to the ad manager what a host would report. No host is set, so a test decides
 * itself when a video starts, ends or pays. Reports are followed by runFrames() before their
 * effects are read.
 */
#include "content/Economy.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/Audio.h"
#include "platform/AdManager.h"
#include "platform/HostEntries.h"
#include "tests/support/CareerTest.h"

using namespace testing;
using namespace host_entry;

namespace {

constexpr long kHour = 3600;

// The test plays the host.
class Ads : public CareerTest {
protected:
    Ads() { setHost(nullptr); }

    // Leaves the video started and unfinished; the caller reports how it ends.
    void play()
    {
        ads.playVideoAd([this](int amount) { rewards += amount; }, [this] { ++failures; }, VideoGroup::FreeUpgrade);
        notifyVideoAdStarted();
        runFrames();
    }

    AdManager& ads = *AdManager::getInstance();
    int rewards = 0;
    int failures = 0;
};

} // namespace

TEST_F(Ads, TheSoundComesBackHoweverAVideoEnds)
{
    engine::audio().open(engine::Audio::Output::Memory);
    AudioManager::getInstance()->setMusicTrack("bgm_garage");
    for (const auto end : {notifyVideoAdCompleted, notifyVideoAdCanceled, notifyVideoAdFailed}) {
        play();
        EXPECT_FALSE(engine::audio().isMusicPlaying());
        end();
        // The same end reported twice must count once.
        end();
        runFrames();
        EXPECT_TRUE(engine::audio().isMusicPlaying());
        // failures is not reset between the rounds, so the failing end has to stay last in the
        // list.
        EXPECT_EQ(failures, end == notifyVideoAdFailed ? 1 : 0);
    }
    EXPECT_EQ(rewards, 0);
}

TEST_F(Ads, ARewardMayFollowTheCompletionAndPaysOnce)
{
    play();
    notifyVideoAdCompleted();
    notifyVideoAdRewardReceived(5);
    notifyVideoAdRewardReceived(5);
    runFrames();
    EXPECT_EQ(rewards, 5);
}

TEST_F(Ads, AnInterstitialNeedsLoadingAndTheDelayAndClosesOnce)
{
    int closed = 0;
    // Nothing is loaded yet. If this callback ever ran, its 100 would spoil the final count of 1.
    ads.showInterstitial([&] { closed += 100; });
    notifyInterstitialLoaded();
    runFrames();
    EXPECT_FALSE(ads.hasInterstitialAvailable());
    passTime(Economy::getInstance()->interstitialShowDelay);
    ASSERT_TRUE(ads.hasInterstitialAvailable());

    ads.showInterstitial([&] { ++closed; });
    notifyInterstitialInteract();
    notifyInterstitialDismissed();
    // The next ad is loaded at once, so the last check does not fail merely for want of one.
    notifyInterstitialLoaded();
    runFrames();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.hasInterstitialAvailable()) << "the delay starts again";
}

TEST_F(Ads, DailyLimitsFollowThePeriodsOfTheDay)
{
    // Goes to the next midnight and ten hours on: from 15:00 that is 9 + 10 = 19 hours.
    passTime(24 * kHour - kStartTime % (24 * kHour) + 10 * kHour); // 10:00 UTC
    EXPECT_FALSE(ads.canUseReward("never", 0, true));
    ads.useReward("spread");
    ads.useReward("twice");
    EXPECT_TRUE(ads.canUseReward("twice", 2, false));
    ads.useReward("twice");
    // Three uses spread over a day make periods of 8 hours. At 10:00 the current one ends at
    // 16:00, 6 hours away.
    EXPECT_EQ(ads.getTimeUntilNextReward("spread", 3, true), 6 * kHour);

    passTime(6 * kHour);
    EXPECT_FALSE(ads.canUseReward("spread", 3, true));
    // At 16:00 sharp the reward is still held back, and a second later it is free. The unspread
    // limit of 2 waits for the next day, which the 8 hours below reach.
    passTime(1);
    EXPECT_TRUE(ads.canUseReward("spread", 3, true));
    EXPECT_FALSE(ads.canUseReward("twice", 2, false));
    passTime(8 * kHour);
    EXPECT_TRUE(ads.canUseReward("twice", 2, false));
}
