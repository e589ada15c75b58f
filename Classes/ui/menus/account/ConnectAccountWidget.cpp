/*
 * Makes a button with a status label for each entry of kProviders; a press connects or disconnects
 * that account. The account manager holds the state, and toggle only asks it for a change. Its
 * login event then tells the owner through onChanged and rewrites the labels.
 */
#include "ui/menus/account/ConnectAccountWidget.h"

#include "core/widgets/CustomButton.h"
#include "engine/io/Log.h"
#include "online/KRAccountManager.h"
#include "ui/menus/account/ConnectToTeskAccountPopup.h"

using namespace engine;

namespace {

using AccountType = ConnectToTeskAccountPopup::AccountType;

constexpr float kButtonSide = 64;
constexpr float kButtonGap = 40;
constexpr float kStatusFontSize = 14;
constexpr Color4 kConnectedColor{128, 255, 0, 255};
constexpr Color4 kDisconnectedColor{255, 32, 32, 255};
constexpr int kPopupZOrder = 101;

} // namespace

// The account manager's methods are kept as member pointers, so toggle and refreshStatuses treat
// all providers alike and a new one needs only an entry in the table.
struct ConnectAccountWidget::Provider {
    // Also the name by which refreshStatuses finds the button again, so it must differ for each
    // provider.
    const char* buttonName;
    const char* image;
    AccountType type;
    bool (KRAccountManager::*isConnected)() const;
    void (KRAccountManager::*disconnect)();
};

const ConnectAccountWidget::Provider ConnectAccountWidget::kProviders[] = {
    {"facebookAccount", "buttons/fabo.png", AccountType::Facebook, &KRAccountManager::isFacebookConnected,
     &KRAccountManager::disconnectFacebook},
    {"emailAccount", "buttons/e-mail.png", AccountType::Email, &KRAccountManager::isEmailConnected,
     &KRAccountManager::disconnectEmail},
};

bool ConnectAccountWidget::init()
{
    if (!addSizedLayout(this, "connect_account_widget.csb"))
        return false;
    Node* row = findNode(this, "accountsAnchor");
    constexpr float kCount = std::size(kProviders);
    // Centres the row on its anchor. Two buttons of 64 with a gap of 40 take 168, so the first
    // centre is at 32 - 84 = -52 and the second at 52.
    float x = kButtonSide / 2 - ((kCount - 1) * kButtonGap + kCount * kButtonSide) / 2;
    for (const Provider& provider : kProviders) {
        Node* button = createAccountButton(provider);
        button->setPositionX(x);
        row->addChild(button);
        x += kButtonSide + kButtonGap;
    }
    listenWhileOnStage(this, KRAccountManager::getInstance()->onLoginStateChanged, [this](bool connected) {
        engine::log("onConnectStatusChanged :%s", connected ? "true" : "false");
        notifyOwner();
        refreshStatuses();
    });
    return true;
}

void ConnectAccountWidget::onEnter()
{
    Widget::onEnter();
    // The labels are created empty, so they get their first text here, and a fresh one at each
    // later entry.
    refreshStatuses();
}

Node* ConnectAccountWidget::createAccountButton(const Provider& provider)
{
    CustomButton* button = CustomButton::create();
    button->setName(provider.buttonName);
    button->setContentSize({kButtonSide, kButtonSide});
    button->setImages(provider.image);
    // The handler keeps a reference to the provider, which stays valid because kProviders is
    // static.
    button->setOnClick([this, &provider] { toggle(provider); });
    if (Label* status = Label::create("", "Font/AgencyFB-SuperBold.ttf", kStatusFontSize)) {
        status->setName("connected");
        status->setPosition(kButtonSide / 2, 0);
        button->addChild(status);
    }
    return button;
}

void ConnectAccountWidget::toggle(const Provider& provider)
{
    KRAccountManager* account = KRAccountManager::getInstance();
    if ((account->*provider.isConnected)()) {
        (account->*provider.disconnect)();
    } else if (auto* popup = ConnectToTeskAccountPopup::create(provider.type)) {
        // The popup may close after this widget has gone, so the callback is guarded. The owner is
        // told at every exit, whether or not an account was connected.
        popup->setOnExit(guarded([this] { notifyOwner(); }));
        popup->show(kPopupZOrder);
    }
}

void ConnectAccountWidget::refreshStatuses()
{
    for (const Provider& provider : kProviders) {
        const bool connected = (KRAccountManager::getInstance()->*provider.isConnected)();
        // "connected" is the name that createAccountButton gave the label, whatever the state; the
        // text and the colour show which it is.
        setText(findNode(this, provider.buttonName), "connected", localized(connected ? "Connected" : "Disconnected"))
            ->setTextColor(connected ? kConnectedColor : kDisconnectedColor);
    }
}

void ConnectAccountWidget::notifyOwner() const
{
    if (onChanged)
        onChanged();
}
