#pragma once

#include "core/KREvent.h"
#include "platform/AccountObserver.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PublicPlayerProfile;

// The player's account. The host does the logins and keeps the numbered data slots: private ones for the player, and
// public ones that friends can read.
class KRAccountManager : public AccountObserver {
public:
    enum class ConnectState { NotConnected, Connecting, Connected };
    using ConnectCallback = std::function<void(bool succeeded)>;
    using DataCallback = std::function<void(int slot, const std::string& owner, const std::string& value)>;

    static KRAccountManager* getInstance();

    // True after a login, false after a logout.
    KREvent<bool> onLoginStateChanged;
    KREvent<> onFriendsChanged;

    bool isConnected() const;
    bool isFacebookConnected() const;
    bool isGoogleConnected() const;
    bool isEmailConnected() const;

    // A request during another login, or for a login that is active, is ignored and never calls back. A login without a
    // callback starts the cloud sync.
    void connectWithGoogle(ConnectCallback callback);
    void connectWithFacebook(ConnectCallback callback);
    void connectWithEmail(const std::string& email, ConnectCallback callback);
    void validateDeviceWithCode(const std::string& code);

    void disconnectFacebook();
    void disconnectEmail();
    void disconnectGoogle();
    void disconnect();

    // Updates are staged until the commit.
    void updatePrivateData(int slot, const std::string& value);
    void updatePublicData(int slot, const std::string& value);
    void commitData();
    // The callback gets every answer of its kind until the next fetch replaces it.
    void fetchPrivateData(int slot, DataCallback callback);
    void fetchPublicData(int slot, DataCallback callback);
    void fetchFriendsPublicData(int slot, DataCallback callback);

    void addFriend(std::shared_ptr<PublicPlayerProfile> profile);
    const std::vector<std::shared_ptr<PublicPlayerProfile>>& getFriends() const { return friends; }
    std::vector<std::string> getFriendIds() const;

    void addObserver(AccountObserver* observer);
    void removeObserver(AccountObserver* observer);
    // The manager itself comes first.
    void notifyObservers(const std::function<void(AccountObserver*)>& notify);

    void onDataRead(int type, int slot, const std::string& owner, const std::string& value) override;
    void onLoginSuccess() override;
    void onLoginCancel() override;
    void onLoginError() override;
    void onLogout() override;

private:
    KRAccountManager();

    bool beginLogin(bool alreadyActive, const char* analyticsEvent, ConnectCallback callback);
    void loginFailed(const char* analyticsEvent);
    void settleConnectState();

    ConnectState connectState = ConnectState::NotConnected;
    bool emailCodePending = false;
    std::vector<AccountObserver*> observers;
    ConnectCallback connectCallback;
    DataCallback privateDataCallback;
    DataCallback publicDataCallback;
    std::vector<std::shared_ptr<PublicPlayerProfile>> friends;
};

// Sends the host's account entries to the account manager, built when the first of them arrives. The manager and the
// server client call it when they are made.
void takeHostAccountEntries();
