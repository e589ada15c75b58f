#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// What a host calls back, from any thread. Each copies its arguments and does its work on the game thread in the next
// frame, in the order of the calls.
class AccountObserver;

namespace host_entry {

// The application's side of the entries below, which the application is while it exists (GameApplication). Without it
// those entries do nothing.
class AppEntries {
public:
    virtual void handleAppLink(const std::string& path, const std::string& query) = 0;
    virtual void updateJson(const std::string& name, const std::string& text) = 0;
    virtual void onConfigurationCompleted() = 0;
    virtual void onRetryConnectionClicked() = 0;
    // From any thread: in the background runs the task at once, apart from the game thread, and returns true.
    virtual bool runIfInBackground(const std::function<void()>& task) = 0;

    static inline std::atomic<AppEntries*> current = nullptr;

protected:
    ~AppEntries() = default;
};

// Where the account's entries go, built on the game thread when the first of them arrives. The online layer sets it
// when its server client is made.
inline AccountObserver* (*accountObserver)() = nullptr;

void handleAppLink(const std::string& path, const std::string& query);
void onJsonReceived(const std::string& name, const std::string& json);
void onConfigurationCompleted();
void onRetryConnectionClicked();

void onIapPurchased(const std::string& productId);
void onIapCancelled();
void onIapError();
void onIapPriceUpdate(const std::string& productId, std::int64_t priceMicros, const std::string& price,
                      const std::string& currency);

void onLoginSuccess();
void onLoginError();
void onLoginCancel();
void onLogout();
// In the background no frames run, so this one works at once, on the caller's thread.
void onDataRead(int type, int slot, const std::string& owner, const std::string& value);

void notifyVideoAdRewardReceived(int amount);
void notifyVideoAdStarted();
void notifyVideoAdCompleted();
void notifyVideoAdCanceled();
void notifyVideoAdFailed();
void notifyInterstitialLoaded();
void notifyInterstitialFailed();
void notifyInterstitialInteract();
void notifyInterstitialDismissed();

} // namespace host_entry
