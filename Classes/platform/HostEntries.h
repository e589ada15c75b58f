#pragma once

#include <cstdint>
#include <string>

// What a host calls back, from any thread. Each copies its arguments and does its work on the game thread in the next
// frame, in the order of the calls.
namespace host_entry {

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
