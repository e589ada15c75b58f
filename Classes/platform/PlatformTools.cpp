// Most of these functions are named as the host's method is, and pass their own name on.

#include "platform/PlatformTools.h"

#include "content/tuning/IAPDefinition.h"
#include "core/ContentError.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "engine/io/Log.h"
#include "platform/BusinessIntelligence.h"

#include <atomic>

namespace {

// Null until setHost is called, and not owned here. Being atomic, it can be replaced on one thread
// while another reads it.
std::atomic<Host*> currentHost = nullptr;

// The answer's type is that of the fallback, which travels with the call. The host must answer
// with that same type, or std::get throws.
template <class Result>
Result ask(HostService service, std::string_view method, std::vector<HostValue> arguments = {}, Result fallback = {})
{
    // Read once into a local, so that the test and the call use the same host even if it is
    // replaced in between.
    Host* host = currentHost;
    return host ? std::get<Result>(host->call({service, method, std::move(arguments), std::move(fallback)})) : fallback;
}

// For calls without an answer. The host must still return the empty monostate value that ask
// unpacks.
void tell(HostService service, std::string_view method, std::vector<HostValue> arguments = {})
{
    ask<std::monostate>(service, method, std::move(arguments));
}

// Reads a static field of a platform class instead of calling a method. Without a host it gives
// the empty text.
std::string deviceField(HostService service, const char* field)
{
    Host* host = currentHost;
    return host ? host->getStaticStringField(service, field) : "";
}

} // namespace

void setHost(Host* host)
{
    // The host is in place before the two hooks that reach it are installed. Both look up the
    // current host when they run, so replacing it needs no change to them.
    currentHost = host;
    setContentErrorReporter(PlatformTools::fatalError);
    LocalizationManager::deviceLanguageSource = getDeviceLanguage;
}

void PlatformTools::fatalError(const char* message)
{
    engine::log("Content error: %s", message);
    // The message is copied into a string, so the caller's buffer need not outlive the call. It
    // must not be null.
    tell(HostService::Activity, "showDialog", {std::string(message)});
}

void PlatformTools::openURL(const char* url)
{
    // __func__ is the bare name, "openURL", without the class. Renaming a function that uses it
    // therefore changes the method asked of the host.
    tell(HostService::Activity, __func__, {std::string(url)});
}

void PlatformTools::openMoreFromKorvane()
{
    // Goes through the free function because the host's method is called moreApps, not what this
    // one is called.
    moreApps();
}

bool PlatformTools::lacksMoreFromKorvane()
{
    // The name is spelled out because it differs from this function's. With no host the answer is
    // false, so the page counts as present.
    return ask<bool>(HostService::Activity, "lacksMoreApps", {}, false);
}

void PlatformTools::openShareApp()
{
    tell(HostService::Activity, "shareApp");
}

int PlatformTools::getSettingInt(const std::string& key, int fallback)
{
    // Reads the same settings as the ads do; there is no separate store for other keys.
    return getAdSettingInt(key, fallback);
}

void scheduleNotification(const std::string& id, int time, const std::string& text)
{
    // Takes the server's lead off to get the device's clock: with an offset of 30, a time of 1000
    // becomes 970.
    tell(HostService::Activity, __func__, {id, static_cast<int>(time - Utils::getServerTimeOffset()), text});
}

void setupIaps(const std::vector<IAPDefinition*>& definitions)
{
    // Two parallel lists: entry i of both describes the same pack, so they must be filled together
    // and in the same order. The definitions must not be null.
    std::vector<std::string> storeIds;
    std::vector<int> gemAmounts;
    for (const IAPDefinition* definition : definitions) {
        storeIds.push_back(definition->playId);
        gemAmounts.push_back(definition->gemAmount);
    }
    // Sent to the Billing service, although requestIap goes to Activity. A host has to answer on
    // both.
    tell(HostService::Billing, __func__, {storeIds, gemAmounts});
}

std::string getAndroidVersion()
{
    return deviceField(HostService::BuildVersion, "RELEASE");
}

std::string getAndroidDevice()
{
    // The space is added in any case, so without a host the result is " " and not empty. Don't
    // test it with empty().
    return deviceField(HostService::Build, "MANUFACTURER") + " " + deviceField(HostService::Build, "MODEL");
}

void moreApps()
{
    tell(HostService::Activity, __func__);
}

void shareImage(const std::string& path, const std::string& title, const std::string& text)
{
    tell(HostService::Activity, __func__, {path, title, text});
}

void shareText(const std::string& title, const std::string& text)
{
    tell(HostService::Activity, __func__, {title, text});
}

void onRaceCompleted(int first, int second)
{
    // The two numbers reach the host by position only, so their order matters.
    tell(HostService::Activity, __func__, {first, second});
}

void onSceneChanged(const std::string& previous, const std::string& next)
{
    tell(HostService::Activity, __func__, {previous, next});
}

void showRetryDialog()
{
    tell(HostService::Activity, __func__);
}

void showEula()
{
    tell(HostService::Activity, __func__);
}

void openStoreRating()
{
    tell(HostService::Activity, __func__);
}

void onFinishedLaunching()
{
    tell(HostService::Activity, __func__);
}

std::string getDeviceLanguage()
{
    // Falls back to "en" without a host, so the localization's language source still gets a usable
    // code.
    return ask<std::string>(HostService::Activity, __func__, {}, "en");
}

std::string getMarketUrl()
{
    // No fallback is named, so the result is empty without a host.
    return ask<std::string>(HostService::Activity, __func__);
}

void cancelNotification(const std::string& id)
{
    tell(HostService::Activity, __func__, {id});
}

int getAdSettingInt(const std::string& key, int fallback)
{
    // The fallback goes in twice: as an argument for a host that lacks the key, and as the answer
    // of ask when there is no host.
    return ask<int>(HostService::Activity, __func__, {key, fallback});
}

bool hasVideoAdsAvailable(VideoGroup group)
{
    // The group crosses as its number, so reordering VideoGroup changes what the host understands.
    // Without a host there are no ads to offer.
    return ask<bool>(HostService::Activity, __func__, {static_cast<int>(group)});
}

void playVideoAd(VideoGroup group)
{
    // Uses the same numbering as hasVideoAdsAvailable, so the two must stay in step.
    tell(HostService::Activity, __func__, {static_cast<int>(group)});
}

void enableAdFree()
{
    tell(HostService::Activity, __func__);
}

void loadInterstitial()
{
    tell(HostService::Activity, __func__);
}

void showInterstitial()
{
    tell(HostService::Activity, __func__);
}

void showAds()
{
    tell(HostService::Activity, __func__);
}

void hideAds()
{
    tell(HostService::Activity, __func__);
}

void requestIap(const std::string& productId)
{
    // Only starts the purchase. Its outcome comes back later through the onIap functions of
    // IapManager.
    tell(HostService::Activity, __func__, {productId});
}

void startAnalytics(const std::string& playerId)
{
    // The id can be empty: Lumentrack::start passes "" when the session has no source for it.
    tell(HostService::Activity, __func__, {playerId});
}

void trackEvent(const std::string& name, const HostParameters& parameters)
{
    // Nothing is filtered here. Priorities and quotes are dealt with in Lumentrack::write, which a
    // direct call would skip.
    tell(HostService::Activity, __func__, {name, parameters});
}

void trackRevenue(double amount, const std::string& currency, const HostParameters& parameters)
{
    // The amount goes over as a double, while BusinessIntelligence::onIap sends a float. The host
    // has to read each as its own type.
    tell(HostService::Activity, __func__, {amount, currency, parameters});
}

bool isConnected()
{
    // Asked anew at each call, with nothing kept here. Like the three queries below, it is false
    // without a host.
    return ask<bool>(HostService::Account, __func__);
}

bool isGoogleConnected()
{
    return ask<bool>(HostService::Account, __func__);
}

bool isFacebookConnected()
{
    return ask<bool>(HostService::Account, __func__);
}

bool isEmailConnected()
{
    return ask<bool>(HostService::Account, __func__);
}

void connectWithFacebook()
{
    tell(HostService::Account, __func__);
}

void connectWithGoogle()
{
    tell(HostService::Account, __func__);
}

void connectWithEmail(const std::string& address)
{
    tell(HostService::Account, __func__, {address});
}

void validateDeviceWithCode(const std::string& code)
{
    tell(HostService::Account, __func__, {code});
}

void disconnectTeskAccount()
{
    // The host's method has this exact spelling, so the name cannot be changed on this side alone.
    tell(HostService::Account, __func__);
}

void disconnectGoogle()
{
    tell(HostService::Account, __func__);
}

void disconnectFacebook()
{
    tell(HostService::Account, __func__);
}

void disconnectEmail()
{
    tell(HostService::Account, __func__);
}

void updatePrivateData(int slot, const std::string& value)
{
    tell(HostService::Account, __func__, {slot, value});
}

void updatePublicData(int slot, const std::string& value)
{
    tell(HostService::Account, __func__, {slot, value});
}

void commitData()
{
    tell(HostService::Account, __func__);
}

void fetchPrivateData(int slot)
{
    // Returns no data, and without a host no answer will come, so a caller should not wait for one
    // without limit.
    tell(HostService::Account, __func__, {slot});
}

void fetchPublicData(int slot)
{
    tell(HostService::Account, __func__, {slot});
}

void fetchFriendsPublicData(int slot)
{
    tell(HostService::Account, __func__, {slot});
}

void BusinessIntelligence::setPlayerId(const std::string& playerId)
{
    // __func__ leaves out the class, so the host gets plain "setPlayerId". The service argument is
    // what tells these calls from methods of the same name elsewhere.
    tell(HostService::BusinessIntelligence, __func__, {playerId});
}

void BusinessIntelligence::onVideoShown(const std::string& placement)
{
    tell(HostService::BusinessIntelligence, __func__, {placement});
}

void BusinessIntelligence::onBannerShown(const std::string& placement)
{
    tell(HostService::BusinessIntelligence, __func__, {placement});
}

void BusinessIntelligence::onInterstitialShown(const std::string& placement)
{
    tell(HostService::BusinessIntelligence, __func__, {placement});
}

void BusinessIntelligence::onVehicleUnlocked(const std::string& vehicleId)
{
    tell(HostService::BusinessIntelligence, __func__, {vehicleId});
}

void BusinessIntelligence::onVehicleUpgraded(const std::string& vehicleId, int maxPValue)
{
    // The arguments are matched by position, the id first and then the number.
    tell(HostService::BusinessIntelligence, __func__, {vehicleId, maxPValue});
}

void BusinessIntelligence::onTutorialCompleted()
{
    tell(HostService::BusinessIntelligence, __func__);
}

void BusinessIntelligence::onSocialShareReceived()
{
    tell(HostService::BusinessIntelligence, __func__);
}

void BusinessIntelligence::onSocialShareReceivedAtFirstStart()
{
    tell(HostService::BusinessIntelligence, __func__);
}

void BusinessIntelligence::onSocialShare()
{
    tell(HostService::BusinessIntelligence, __func__);
}

void BusinessIntelligence::onRankChanged(int rank)
{
    tell(HostService::BusinessIntelligence, __func__, {rank});
}

void BusinessIntelligence::onNumberOfFriendsChanged(int count)
{
    tell(HostService::BusinessIntelligence, __func__, {count});
}

void BusinessIntelligence::onLevelUnlocked(int count)
{
    tell(HostService::BusinessIntelligence, __func__, {count});
}

void BusinessIntelligence::onGemsToCoins(int gems)
{
    tell(HostService::BusinessIntelligence, __func__, {gems});
}

void BusinessIntelligence::onGemsUsed(int gems)
{
    tell(HostService::BusinessIntelligence, __func__, {gems});
}

void BusinessIntelligence::onCoinsUsed(int coins)
{
    tell(HostService::BusinessIntelligence, __func__, {coins});
}

void BusinessIntelligence::onIap(float amount, const std::string& currency)
{
    // Separate from trackRevenue: neither calls the other, so a purchase meant for both needs both
    // calls.
    tell(HostService::BusinessIntelligence, __func__, {amount, currency});
}
