/*
 * Stands between the game and the account functions of the host, which are the global functions
 * called with a leading "::". A login starts in one of the connect methods, which store the
 * callback and call the host; its outcome comes back later through onLoginSuccess(),
 * onLoginCancel() or onLoginError(). Fetched data returns the same way through onDataRead(). The
 * connect state, the single login callback and the flag for a pending email code are shared by all
 * providers, so one login runs at a time.
 */
#include "online/KRAccountManager.h"

#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/SyncManager.h"
#include "platform/HostEntries.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

constexpr const char* kConnectedKey = "KRAccountConnected";
// These are the values of the type argument in onDataRead(); data of any other type reaches no
// callback.
constexpr int kPrivateData = 0;
constexpr int kPublicData = 1;

} // namespace

KRAccountManager* KRAccountManager::getInstance()
{
    static KRAccountManager manager;
    return &manager;
}

KRAccountManager::KRAccountManager()
{
    takeHostAccountEntries();
}

void takeHostAccountEntries()
{
    // Stores a function that looks the manager up later. Calling getInstance() directly would
    // re-enter the initialization of its static object, because the constructor calls this too. If
    // this runs before the manager exists, the first use of the entry creates it.
    host_entry::accountObserver = []() -> AccountObserver* { return KRAccountManager::getInstance(); };
}

bool KRAccountManager::isConnected() const
{
    // The leading "::" selects the host's function; without it the method would call itself
    // forever. The same holds for the other methods that share a name with a host function.
    return ::isConnected();
}

bool KRAccountManager::isFacebookConnected() const
{
    return ::isFacebookConnected();
}

bool KRAccountManager::isGoogleConnected() const
{
    return ::isGoogleConnected();
}

bool KRAccountManager::isEmailConnected() const
{
    return ::isEmailConnected();
}

// First step of every login. When it returns false, the callback has been discarded without being
// called, and the caller must not go on to the host. An account of another provider does not stand
// in the way, so a player connected with Google can add Facebook, but a login already under way
// blocks them all.
bool KRAccountManager::beginLogin(bool alreadyActive, const char* analyticsEvent, ConnectCallback callback)
{
    if (alreadyActive || connectState == ConnectState::Connecting)
        return false;
    Lumentrack::getInstance()->logEvent(analyticsEvent);
    connectState = ConnectState::Connecting;
    connectCallback = std::move(callback);
    return true;
}

void KRAccountManager::connectWithGoogle(ConnectCallback callback)
{
    if (!beginLogin(isGoogleConnected(), "account_connect_google", std::move(callback)))
        return;
    log("Connecting Google Account");
    ::connectWithGoogle();
}

void KRAccountManager::connectWithFacebook(ConnectCallback callback)
{
    if (!beginLogin(isFacebookConnected(), "account_connect_facebook", std::move(callback)))
        return;
    log("Connecting FB");
    ::connectWithFacebook();
}

void KRAccountManager::connectWithEmail(const std::string& email, ConnectCallback callback)
{
    if (!beginLogin(isEmailConnected(), "account_connect_email", std::move(callback)))
        return;
    // Set before the host is called, so that a success reported during the call is already held
    // back by onLoginSuccess().
    emailCodePending = true;
    ::connectWithEmail(email);
}

void KRAccountManager::validateDeviceWithCode(const std::string& code)
{
    Lumentrack::getInstance()->logEvent("account_validate_with_code");
    // Cleared first, since onLoginSuccess() ignores every success while the code is pending. The
    // callback given to connectWithEmail() is still stored and receives the outcome.
    emailCodePending = false;
    ::validateDeviceWithCode(code);
}

// Asks the host instead of assuming a result: after one provider is removed or a login fails, the
// state returns to Connected if the host still reports an account.
void KRAccountManager::settleConnectState()
{
    connectState = isConnected() ? ConnectState::Connected : ConnectState::NotConnected;
}

void KRAccountManager::disconnectFacebook()
{
    Lumentrack::getInstance()->logEvent("account_disconnect_facebook");
    ::disconnectFacebook();
    settleConnectState();
}

void KRAccountManager::disconnectEmail()
{
    Lumentrack::getInstance()->logEvent("account_disconnect_email");
    emailCodePending = false;
    ::disconnectEmail();
    settleConnectState();
}

void KRAccountManager::disconnectGoogle()
{
    // Does nothing while a login is under way or no account is connected, and logs no event then.
    if (connectState != ConnectState::Connected)
        return;
    Lumentrack::getInstance()->logEvent("account_disconnect_google");
    ::disconnectGoogle();
    settleConnectState();
}

void KRAccountManager::disconnect()
{
    // Comes before the early return, so that a code still pending is forgotten even when the state
    // is already NotConnected.
    emailCodePending = false;
    if (connectState == ConnectState::NotConnected)
        return;
    Lumentrack::getInstance()->logEvent("account_disconnect");
    connectState = ConnectState::NotConnected;
    // A login still under way is abandoned, and its callback never runs.
    connectCallback = nullptr;
    settings().setBool(kConnectedKey, false);
    settings().flush();
    // The time of the last sync belongs to the account being left and must not carry over to the
    // next one.
    PlayerInfo::instance->lastSyncTimestamp = 0;
    disconnectTeskAccount();
}

void KRAccountManager::updatePrivateData(int slot, const std::string& value)
{
    ::updatePrivateData(slot, value);
}

void KRAccountManager::updatePublicData(int slot, const std::string& value)
{
    ::updatePublicData(slot, value);
}

void KRAccountManager::commitData()
{
    ::commitData();
}

// There is one callback for private data, whatever the slot, so a second fetch before the first
// has answered takes over its answer as well.
void KRAccountManager::fetchPrivateData(int slot, DataCallback callback)
{
    privateDataCallback = std::move(callback);
    ::fetchPrivateData(slot);
}

void KRAccountManager::fetchPublicData(int slot, DataCallback callback)
{
    publicDataCallback = std::move(callback);
    log("Fetching public data");
    ::fetchPublicData(slot);
}

// Shares its callback with fetchPublicData(); starting either fetch replaces the callback of the
// other.
void KRAccountManager::fetchFriendsPublicData(int slot, DataCallback callback)
{
    publicDataCallback = std::move(callback);
    log("Fetching friends public data");
    ::fetchFriendsPublicData(slot);
}

void KRAccountManager::addFriend(std::shared_ptr<PublicPlayerProfile> profile)
{
    // A known player id leaves the list as it is: the stored profile is not updated, and no change
    // is announced.
    if (std::ranges::any_of(friends, [&](const auto& known) { return known->playerid() == profile->playerid(); }))
        return;
    friends.push_back(std::move(profile));
    onFriendsChanged();
}

std::vector<std::string> KRAccountManager::getFriendIds() const
{
    std::vector<std::string> ids;
    for (const auto& profile : friends)
        ids.push_back(profile->playerid());
    return ids;
}

// The pointer is not owned, so an observer must remove itself before it is destroyed. One added
// twice is notified twice, and removeObserver() drops both entries.
void KRAccountManager::addObserver(AccountObserver* observer)
{
    observers.push_back(observer);
}

void KRAccountManager::removeObserver(AccountObserver* observer)
{
    std::erase(observers, observer);
}

void KRAccountManager::notifyObservers(const std::function<void(AccountObserver*)>& notify)
{
    // The manager handles the event first, so observers find its state already up to date.
    notify(this);
    // Over a copy, so that observers may remove themselves and one another.
    for (AccountObserver* observer : std::vector(observers)) {
        // An observer removed during the loop may already be destroyed, so its pointer is only
        // compared, not used. If A and B are registered and A removes B, the copy still lists B,
        // but the count is 0 and B is skipped.
        if (std::ranges::count(observers, observer) > 0)
            notify(observer);
    }
}

void KRAccountManager::onDataRead(int type, int slot, const std::string& owner, const std::string& value)
{
    // A copy, since the callback may start the fetch that replaces it.
    const DataCallback callback = type == kPrivateData  ? privateDataCallback
                                  : type == kPublicData ? publicDataCallback
                                                        : nullptr;
    // The stored callback is kept after it runs, so one fetch can deliver several values, such as
    // one for each friend.
    if (callback)
        callback(slot, owner, value);
}

void KRAccountManager::onLoginSuccess()
{
    log("onLoginSuccess");
    // Repeated reports are ignored, and so is a success that arrives before the email code was
    // entered. A success without a login started here does pass, and then finds no callback.
    if (connectState == ConnectState::Connected || emailCodePending)
        return;
    Lumentrack::getInstance()->logEvent("account_login_success");
    settings().setBool(kConnectedKey, true);
    settings().flush();
    connectState = ConnectState::Connected;
    // The member is emptied before the call, so the callback runs once and may store a new one. A
    // caller with a callback gets no sync from here; without one the sync starts at once.
    if (const ConnectCallback callback = std::exchange(connectCallback, nullptr)) {
        callback(true);
    } else {
        log("Calling syncData");
        SyncManager::getInstance()->syncData(false, nullptr);
    }
    onLoginStateChanged(true);
}

void KRAccountManager::onLoginCancel()
{
    log("onLoginCancel");
    loginFailed("account_login_cancel");
}

void KRAccountManager::onLoginError()
{
    log("onLoginError");
    loginFailed("account_login_error");
}

void KRAccountManager::loginFailed(const char* analyticsEvent)
{
    // Left set, the flag would make onLoginSuccess() ignore the next login, even one with another
    // provider.
    emailCodePending = false;
    // Must precede the callback: while the state is still Connecting, beginLogin() would refuse a
    // retry made from inside it.
    settleConnectState();
    Lumentrack::getInstance()->logEvent(analyticsEvent);
    if (const ConnectCallback callback = std::exchange(connectCallback, nullptr))
        callback(false);
}

void KRAccountManager::onLogout()
{
    log("onLogout");
    Lumentrack::getInstance()->logEvent("account_logout");
    // Cleared before the change is announced, so whoever reads the flag in response finds it
    // false.
    settings().setBool(kConnectedKey, false);
    onLoginStateChanged(false);
}
