#pragma once

// The game's calls to the app around it. A host that lacks one does nothing, and answers false, 0 or the empty text.
// Some share their names with members of the managers, so qualify them there: ::showInterstitial().

#include "platform/Host.h"
#include "platform/VideoGroup.h"

struct IAPDefinition;

class PlatformTools {
public:
    PlatformTools() = delete;

    // Reports a fault in the content. The game goes on.
    static void fatalError(const char* message);
    static void openURL(const char* url);
    static void openMoreFromKorvane();
    // A host without a page of the maker's other apps says so, and the game then offers none.
    static bool lacksMoreFromKorvane();
    static void openShareApp();
    static int getSettingInt(const std::string& key, int fallback);
};

// The time is on the server's clock.
void scheduleNotification(const std::string& id, int time, const std::string& text);
void setupIaps(const std::vector<IAPDefinition*>& definitions);
std::string getAndroidVersion();
std::string getAndroidDevice();

// The app
void moreApps();
void shareImage(const std::string& path, const std::string& title, const std::string& text);
void shareText(const std::string& title, const std::string& text);
void onRaceCompleted(int first, int second);
void onSceneChanged(const std::string& previous, const std::string& next);
void showRetryDialog();
void showEula();
void openStoreRating();
void onFinishedLaunching();
std::string getDeviceLanguage();
std::string getMarketUrl();
void cancelNotification(const std::string& id);

// Ads and purchases
int getAdSettingInt(const std::string& key, int fallback);
bool hasVideoAdsAvailable(VideoGroup group);
void playVideoAd(VideoGroup group);
void enableAdFree();
void loadInterstitial();
void showInterstitial();
void showAds();
void hideAds();
void requestIap(const std::string& productId);

// Analytics
void startAnalytics(const std::string& playerId);
void trackEvent(const std::string& name, const HostParameters& parameters);
void trackRevenue(double amount, const std::string& currency, const HostParameters& parameters);

// The account service. Logins and fetches are answered through the host's entry points.
bool isConnected();
bool isGoogleConnected();
bool isFacebookConnected();
bool isEmailConnected();
void connectWithFacebook();
void connectWithGoogle();
void connectWithEmail(const std::string& address);
void validateDeviceWithCode(const std::string& code);
void disconnectTeskAccount();
void disconnectGoogle();
void disconnectFacebook();
void disconnectEmail();
void updatePrivateData(int slot, const std::string& value);
void updatePublicData(int slot, const std::string& value);
void commitData();
void fetchPrivateData(int slot);
void fetchPublicData(int slot);
void fetchFriendsPublicData(int slot);
