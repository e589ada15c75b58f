#pragma once

#include "core/screens/Popup.h"

// Logs the player in to the account, then syncs the career with the cloud.
class ConnectToTeskAccountPopup : public Popup {
public:
    enum class AccountType { Facebook, Google, Email };

    static ConnectToTeskAccountPopup* create(AccountType type)
    {
        return engine::makeAndInit<ConnectToTeskAccountPopup>(type);
    }
    bool init(AccountType type);

    KREvent<> onClosed;

    // Takes one step back, giving up the login that is under way; when there is none, it closes.
    void exitPopup();
    // At once, leaving a login to go on.
    void close() override;

private:
    enum class State { Idle, FacebookLogin, GoogleLogin, EmailEntry, CodeEntry, Validating, Syncing, Failed };

    // The callback for a login. It may outlive the popup.
    std::function<void(bool)> loginCallback(AccountType type);
    void onConnected(bool success);
    void showConnecting();
    void showEmailForm();
    void setupEmailTextinput();
    void setupValidationTextinput();
    void setUpTextInput(const char* fieldName, const char* cursorName, const char* buttonName,
                        std::function<void(const std::string&)> onSubmit);

    State state = State::Idle;
    bool closed = false;
};
