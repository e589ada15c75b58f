/*
 * Passes ad requests to the host's global functions of the same names and keeps the caller's
 * callbacks until the host reports back. The reports come through notifyObservers, which posts
 * them to the scheduler and updates the manager before the observers hear of them. Limited rewards
 * are a separate part, counted in the settings under the reward's name: canUseReward starts a new
 * period, and useReward records a use.
 */
#include "platform/AdManager.h"

#include "content/Economy.h"
#include "core/audio/AudioManager.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scheduler.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"

#include <utility>

using namespace engine;

namespace {

constexpr int kSecondsPerDay = 86400;

// Periods are aligned to multiples of their length, not to the first use. With perDay 4 and
// spread, a period is 21600 seconds, so a first use at 50000 gives 43200 + 21600 = 64800. The
// lower bound of 1 keeps the remainder from dividing by zero when perDay exceeds 86400.
long periodEnd(const std::string& name, int perDay, bool spread)
{
    const long period = spread && perDay > 0 ? std::max(kSecondsPerDay / perDay, 1) : kSecondsPerDay;
    const long firstUse = settings().getInt(name + "_timestamp");
    return firstUse - firstUse % period + period;
}

} // namespace

AdManager* AdManager::getInstance()
{
    static AdManager instance;
    return &instance;
}

void AdManager::playVideoAd(std::function<void(int)> rewarded, std::function<void()> failed, VideoGroup group)
{
    videoPlaying = true;
    onReward = std::move(rewarded);
    onFailed = std::move(failed);
    currentGroup = group;
    ::playVideoAd(group);
}

bool AdManager::hasVideoAdsAvailable(VideoGroup group) const
{
    return ::hasVideoAdsAvailable(group);
}

void AdManager::loadInterstitial()
{
    if (!interstitialLoaded)
        ::loadInterstitial();
}

bool AdManager::hasInterstitialAvailable() const
{
    return interstitialLoaded && Utils::getTimeStampNow() >= interstitialNotBefore;
}

void AdManager::showInterstitial(std::function<void()> closed)
{
    if (!interstitialLoaded)
        return;
    // The wait counts from the moment of showing, not of closing.
    resetInterstitialTimeout();
    onInterstitialDone = std::move(closed);
    ::showInterstitial();
}

void AdManager::resetInterstitialTimeout()
{
    interstitialNotBefore = Utils::getTimeStampNow() + Economy::getInstance()->interstitialShowDelay;
}

void AdManager::enableAdFree()
{
    ::enableAdFree();
}

int AdManager::getSettingInt(const std::string& key, int fallback) const
{
    return PlatformTools::getSettingInt(key, fallback);
}

// Call this before useReward: only here does the count return to 0 after a period, and useReward
// stores a new timestamp only when it finds 0.
bool AdManager::canUseReward(const std::string& name, int perDay, bool spread)
{
    if (perDay == 0)
        return false;
    if (Utils::getTimeStampNow() > periodEnd(name, perDay, spread))
        settings().setInt(name + "_used", 0);
    return settings().getInt(name + "_used") < (spread ? 1 : perDay);
}

int AdManager::getTimeUntilNextReward(const std::string& name, int perDay, bool spread) const
{
    // Negative once the period has passed, until the next first use moves the timestamp.
    return static_cast<int>(periodEnd(name, perDay, spread) - Utils::getTimeStampNow());
}

void AdManager::useReward(const std::string& name)
{
    const int used = settings().getInt(name + "_used");
    if (used == 0)
        settings().setInt(name + "_timestamp", static_cast<int>(Utils::getTimeStampNow()));
    settings().setInt(name + "_used", used + 1);
}

void AdManager::notifyObservers(std::function<void(AdObserver*)> notify)
{
    scheduler().post([notify = std::move(notify)] {
        // A copy, so that an observer may add or remove observers during the round without
        // upsetting the loop.
        const std::vector<AdObserver*> listening = getInstance()->observers;
        notify(getInstance());
        for (AdObserver* observer : listening)
            notify(observer);
    });
}

void AdManager::onAdRewardReceived(int amount)
{
    // It may come after the completion, but pays once.
    if (const auto callback = std::exchange(onReward, nullptr))
        callback(amount);
}

void AdManager::onVideoAdStarted()
{
    AudioManager::getInstance()->pauseAudio();
    Lumentrack::getInstance()->logEvent("video_ad_started")->set("placement", enumToString(currentGroup));
}

// Leaves onReward in place, because the reward is a report of its own that may still follow.
void AdManager::onVideoAdCompleted()
{
    videoPlaying = false;
    AudioManager::getInstance()->resumeAudio();
    Lumentrack::getInstance()->logEvent("video_ad_completed")->set("placement", enumToString(currentGroup));
    BusinessIntelligence::onVideoShown(enumToString(currentGroup));
}

void AdManager::onVideoAdCanceled()
{
    AudioManager::getInstance()->resumeAudio();
}

void AdManager::onVideoAdFailed()
{
    if (!videoPlaying)
        return;
    AudioManager::getInstance()->resumeAudio();
    // The copy and the cleared flag let the callback start another video at once: playVideoAd
    // replaces onFailed and sets the flag again.
    if (const auto callback = onFailed) {
        videoPlaying = false;
        callback();
    }
}

void AdManager::interstitialFinished(const char* eventName)
{
    BusinessIntelligence::onInterstitialShown("");
    // Cleared before the callback runs, so that a loadInterstitial from there reaches the host.
    // The exchange lets a second report about the same ad find no callback.
    interstitialLoaded = false;
    if (const auto callback = std::exchange(onInterstitialDone, nullptr))
        callback();
    Lumentrack::getInstance()->logEvent(eventName)->set("placement", "game_to_menu");
}
