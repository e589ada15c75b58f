/*
 * Runs a login inside the popup and follows it with a sync, while state records which step is on
 * screen. Facebook and Google logins start straight from init; an email login first goes through
 * two text fields, one for the address and one for the code. Each login reports through the
 * function made by loginCallback, which leads to onConnected and then to the sync, whose end
 * closes the popup by way of exitPopup. The steps are nodes of one layout that are shown and
 * hidden, so state and the visible nodes have to change together.
 */
#include "ui/menus/account/ConnectToTeskAccountPopup.h"

#include "engine/io/Log.h"
#include "online/KRAccountManager.h"
#include "online/SyncManager.h"
#include "ui/menus/account/ConnectingPopup.h"
#include "ui/menus/profile/Caret.h"

using namespace engine;

namespace {

constexpr int kZOrder = 10;

void logLogin(ConnectToTeskAccountPopup::AccountType type, bool success)
{
    const char* outcome = success ? "SUCCESS" : "FAILED";
    switch (type) {
    case ConnectToTeskAccountPopup::AccountType::Facebook:
        return engine::log("Facebook connection: %s", outcome);
    case ConnectToTeskAccountPopup::AccountType::Google:
        return engine::log("Google connection: %s", outcome);
    case ConnectToTeskAccountPopup::AccountType::Email:
        return engine::log("Email connection: %s", outcome);
    }
}

} // namespace

bool ConnectToTeskAccountPopup::init(AccountType type)
{
    if (!initPopup("ConnectToTeskAccountPopup.csb", Dismissal::None))
        return false;
    setLocalZOrder(kZOrder);
    // Both buttons close the popup outright instead of stepping back through exitPopup, so neither
    // of them disconnects the account.
    for (const char* button : {"closer", "popupOk"})
        onClick(layout, button, [this] { close(); });

    KRAccountManager* account = KRAccountManager::getInstance();
    switch (type) {
    case AccountType::Facebook:
        showConnecting();
        // The state is set before the login starts. A callback that ran during the call would
        // otherwise have its Failed or Syncing overwritten.
        state = State::FacebookLogin;
        account->connectWithFacebook(loginCallback(AccountType::Facebook));
        break;
    case AccountType::Google:
        showConnecting();
        state = State::GoogleLogin;
        account->connectWithGoogle(loginCallback(AccountType::Google));
        break;
    case AccountType::Email:
        showEmailForm();
        break;
    }
    return true;
}

void ConnectToTeskAccountPopup::showEmailForm()
{
    setShown(layout, "emailPopup", true);
    state = State::EmailEntry;
    setupEmailTextinput();
    setupValidationTextinput();
}

void ConnectToTeskAccountPopup::setupEmailTextinput()
{
    setUpTextInput("email", "emailCursor", "enterEmailButton", [this](const std::string& address) {
        setShown(layout, "validatePopup", true);
        state = State::CodeEntry;
        // validateDeviceWithCode is given no callback, so the one passed here is how an email
        // login reports back to the popup, even after the code has been entered.
        KRAccountManager::getInstance()->connectWithEmail(address, loginCallback(AccountType::Email));
    });
}

void ConnectToTeskAccountPopup::setupValidationTextinput()
{
    setUpTextInput("validationCode", "validationCursor", "validateButton", [this](const std::string& code) {
        showConnecting();
        state = State::Validating;
        KRAccountManager::getInstance()->validateDeviceWithCode(code);
    });
}

// The button starts disabled, and each event of the field decides again whether there is text to
// submit, so that an empty address or code is not sent.
void ConnectToTeskAccountPopup::setUpTextInput(const char* fieldName, const char* cursorName, const char* buttonName,
                                               std::function<void(const std::string&)> onSubmit)
{
    auto* field = findNode<TextField>(layout, fieldName);
    Node* caret = findNode(layout, cursorName);
    Widget* button = onClick(layout, buttonName, [field, onSubmit = std::move(onSubmit)] {
        field->detachKeyboard();
        onSubmit(field->getText());
    });
    button->setEnabled(false);
    setUpCaret(caret, field);
    field->setOnEvent([=](TextField::Event) {
        caret->setVisible(field->hasKeyboard());
        placeCaret(caret, field);
        button->setEnabled(!field->getText().empty());
    });
}

void ConnectToTeskAccountPopup::showConnecting()
{
    turnSpinner(findNode(setShown(layout, "connectingPopup", true), "spinner"));
}

// Holds the popup weakly, because the login can finish after it is gone. A popup that still exists
// but has closed counts as gone too. A login that succeeds then still syncs, with no callback to
// run.
std::function<void(bool)> ConnectToTeskAccountPopup::loginCallback(AccountType type)
{
    return [popup = Weak<ConnectToTeskAccountPopup>(this), type](bool success) {
        logLogin(type, success);
        if (popup && !popup->closed)
            popup->onConnected(success);
        else if (success)
            SyncManager::getInstance()->syncData(false, {});
    };
}

void ConnectToTeskAccountPopup::onConnected(bool success)
{
    if (!success) {
        setShown(layout, "failedToConnect", true);
        state = State::Failed;
        return;
    }
    setText(findNode(layout, "connectingPopup"), "connectingTitle", localized("CLOUD SYNC IN PROGRESS..."));
    // This has to come before the sync: exitPopup closes in the Syncing state, but in Validating,
    // for example, it would disconnect the account that has just logged in. The sync's own result
    // is ignored, so a failed sync closes the popup as well.
    state = State::Syncing;
    SyncManager::getInstance()->syncData(false, guarded([this](bool) { exitPopup(); }));
}

// From CodeEntry a first call goes back to EmailEntry, a second hides the email form and leaves
// Idle, and a third closes. Each of the first two also disconnects.
void ConnectToTeskAccountPopup::exitPopup()
{
    if (state == State::Idle || state == State::Syncing)
        return close();
    KRAccountManager::getInstance()->disconnect();
    if (state == State::CodeEntry) {
        setShown(layout, "validatePopup", false);
        state = State::EmailEntry;
        return;
    }
    if (state == State::EmailEntry) {
        setShown(layout, "emailPopup", false);
    } else {
        setShown(layout, "connectingPopup", false);
        setShown(layout, "failedToConnect", false);
    }
    state = State::Idle;
}

void ConnectToTeskAccountPopup::close()
{
    state = State::Idle;
    // The flag lets onClosed fire once, however often close is called.
    if (std::exchange(closed, true))
        return;
    onClosed();
    Popup::close();
}
