#pragma once

#include "platform/VideoGroup.h"

#include <functional>
#include <vector>

class AdObserver {
public:
    virtual ~AdObserver() = default;

    virtual void onAdRewardReceived(int /*amount*/) {}
    virtual void onAdSettingsUpdated() {}
    virtual void onVideoAdStarted() {}
    virtual void onVideoAdCompleted() {}
    virtual void onVideoAdCanceled() {}
    virtual void onVideoAdFailed() {}
    virtual void onInterstitialLoaded() {}
    virtual void onInterstitialInteract() {}
    virtual void onInterstitialDismissed() {}
    virtual void onInterstitialFailed() {}
};

// Rewarded videos, interstitials and daily-limited rewards. It keeps the callbacks that it is given, and the host may
// cause them late: bind them to their screen with Object::guarded.
class AdManager : public AdObserver {
public:
    static AdManager* getInstance();

    // A cancelled video calls neither.
    void playVideoAd(std::function<void(int amount)> rewarded, std::function<void()> failed, VideoGroup group);
    bool hasVideoAdsAvailable(VideoGroup group) const;

    void loadInterstitial();
    // One is loaded, and the last was long enough ago.
    bool hasInterstitialAvailable() const;
    // Without a loaded one nothing happens, and the callback never runs.
    void showInterstitial(std::function<void()> closed);
    void resetInterstitialTimeout();
    void enableAdFree();

    int getSettingInt(const std::string& key, int fallback) const;
    int getVideoAdReward() const { return getSettingInt("reward.videoplay", 5000); }

    // So many uses a day; when spread, one in each equal part of the day.
    bool canUseReward(const std::string& name, int perDay, bool spread);
    int getTimeUntilNextReward(const std::string& name, int perDay, bool spread) const;
    void useReward(const std::string& name);

    void addObserver(AdObserver* observer) { observers.push_back(observer); }
    void removeObserver(AdObserver* observer) { std::erase(observers, observer); }
    // From any thread: on the game thread, calls it with the manager and then with each observer.
    static void notifyObservers(std::function<void(AdObserver*)> notify);

    void onAdRewardReceived(int amount) override;
    void onVideoAdStarted() override;
    void onVideoAdCompleted() override;
    void onVideoAdCanceled() override;
    void onVideoAdFailed() override;
    void onInterstitialLoaded() override { interstitialLoaded = true; }
    void onInterstitialFailed() override { interstitialLoaded = false; }
    void onInterstitialInteract() override { interstitialFinished("interstitial_interact"); }
    void onInterstitialDismissed() override { interstitialFinished("interstitial_dismissed"); }

private:
    AdManager() { resetInterstitialTimeout(); }
    void interstitialFinished(const char* eventName);

    std::vector<AdObserver*> observers;
    bool videoPlaying = false;
    std::function<void(int)> onReward;
    std::function<void()> onFailed;
    std::function<void()> onInterstitialDone;
    bool interstitialLoaded = false;
    long interstitialNotBefore = -1;
    VideoGroup currentGroup = VideoGroup::SkipCupTimer;
};
