/*
 * Runs the profile dialog in two forms that share a layout: the full one for an existing career
 * and a short one that asks a new player for a name. Typing passes through onNameEvent, which cuts
 * the text to width and updates the caret and buttons; leaving passes through applyNameIfValid,
 * which stores the name or refuses it. The flag comes from PlayerInfo, and from the server while
 * the player has chosen none. onExit cancels an open flag request and saves the player.
 */
#include "ui/menus/profile/PlayerProfileScreen.h"

#include "core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutRule.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "online/GameServer.h"
#include "platform/Lumentrack.h"
#include "platform/PlatformTools.h"
#include "progress/PlayerInfo.h"
#include "race/RaceWidgets.h"
#include "race/ReplayManager.h"
#include "ui/menus/profile/Caret.h"
#include "ui/menus/profile/FlagSelection.h"
#include "ui/menus/profile/ProfanityFilter.h"
#include "ui/menus/profile/StatsPage.h"
#include "ui/menus/settings/WebAddresses.h"

using namespace engine;

namespace {

constexpr float kMaxNameWidth = 256;
constexpr float kKeyboardLift = 150;
constexpr float kLiftSeconds = 0.5f;
constexpr Size kOkButtonSize{132, 132};
constexpr Size kEnterNameButtonSize{260, 132};
constexpr float kHintThresholdY = -64;
constexpr float kHintFadeSeconds = 0.2f;
constexpr float kPageScrollSeconds = 0.5f;

bool hasChosenFlag()
{
    return PlayerInfo::instance->getPlayerFlag() != kDefaultFlag;
}

} // namespace

bool PlayerProfileScreen::init(bool fullForm)
{
    if (!initPopup("player_profile.csb", Dismissal::None))
        return false;
    full = fullForm;
    setName("player_profile");
    list = findNode<ListView>(layout, "listView");
    wireButtons();
    wireLegalLinks();
    updateDriverPicture();
    setUpNameField();
    if (full)
        StatsPage(*list).createStatsPage(*PlayerInfo::instance->getGameStatus());

    listenWhileOnStage(this, GameServer::instance->onConnected, [this] { fetchFlag(); });
    listenWhileOnStage(this, PlayerInfo::instance->onChanged,
                       [this](PlayerInfo* player) { flagChanged(player->getPlayerFlag()); });
    return true;
}

// Catches up with what happened before the popup was on stage and its listeners could hear it: a
// changed flag, or a connection already made.
void PlayerProfileScreen::onEnter()
{
    Popup::onEnter();
    flagChanged(PlayerInfo::instance->getPlayerFlag());
    if (GameServer::instance->connected)
        fetchFlag();
}

void PlayerProfileScreen::onExit()
{
    // The request's callback holds this popup, so it must not outlive the stay on stage.
    if (flagRequest >= 0)
        GameServer::instance->cancelRequest(std::exchange(flagRequest, -1));
    PlayerInfo::instance->save();
    ReplayManager::getInstance()->playerProfileChanged();
    Popup::onExit();
}

void PlayerProfileScreen::wireButtons()
{
    more = onClick(layout, "more", [this] { scrollOnePage(); });
    more->setVisible(false);
    more->setEnabled(false);
    onClick(layout, "next", [this] { onNext(); });
    onClick(layout, "flagButton", [this] { addChild(FlagSelection::create()); });
    setShown(layout, "ok", full);
    findNode<Widget>(layout, "closer")->setEnabled(full && !PlayerInfo::instance->getPlayerName().empty());
    // The short form gets no ok, closer or BACK handler here; its way out is next, with a valid
    // name.
    if (!full)
        return;
    for (const char* name : {"ok", "closer"}) {
        setClickSound(onClick(layout, name,
                              [this] {
                                  leave();
                                  playSound("dialog-hide");
                              }),
                      "");
    }
    onBackKey(this, [this] { dismiss(); });
}

void PlayerProfileScreen::wireLegalLinks()
{
    Node* eula = setShown(layout, "eula", !full);
    onClick(eula, "tos", [] { PlatformTools::openURL(WebAddresses::termsOfUse().c_str()); });
    onClick(eula, "privacyPolicy", [] { PlatformTools::openURL(WebAddresses::privacyPolicy().c_str()); });
}

// An empty field opens the keyboard first. After that the full form leaves even with a refused
// name, while the short form stays open until the name passes.
void PlayerProfileScreen::onNext()
{
    if (nameField->getText().empty())
        nameField->attachKeyboard();
    else if (full)
        leave();
    else
        close();
}

void PlayerProfileScreen::leave()
{
    applyNameIfValid();
    // Named with its class, since the override in this one would refuse to close on a bad name.
    Popup::close();
}

void PlayerProfileScreen::close()
{
    if (!applyNameIfValid())
        return;
    if (!full)
        Lumentrack::getInstance()->logEvent("tutorial_profile_ok");
    Popup::close();
}

bool PlayerProfileScreen::applyNameIfValid()
{
    // "  Ann " is stored as "Ann", and a field of blanks counts as empty.
    const std::string playerName = Utils::trimWhitespace(nameField->getText());
    const ProfanityFilter& filter = *ProfanityFilter::getInstance();
    if (!playerName.empty() && filter.isAllowed(playerName)) {
        PlayerInfo::instance->setPlayerName(playerName);
        return true;
    }
    playSound("invalid-name");
    // A refused name gives way to the censored text, which the filter refuses too, so pressing
    // again doesn't store it.
    if (!playerName.empty()) {
        nameField->setText(filter.getCensored());
        placeCaret(cursor, nameField);
    }
    return false;
}

void PlayerProfileScreen::setUpNameField()
{
    nameField = findNode<TextField>(layout, "nickname");
    cursor = findNode(layout, "cursor");
    setUpCaret(cursor, nameField);
    nameField->setText(PlayerInfo::instance->getPlayerName());
    nameField->setOnEvent([this](TextField::Event event) { onNameEvent(event); });
    nameChanged();
}

void PlayerProfileScreen::onNameEvent(TextField::Event event)
{
    const bool attached = event == TextField::Event::Attached;
    if (!attached && event != TextField::Event::Detached) {
        playSound("editbox-type");
    } else if (cursor->isVisible() != attached) {
        // The caret's visibility records whether the field is attached, so a repeated event
        // neither logs nor moves the dialog twice.
        cursor->setVisible(attached);
        if (!full)
            Lumentrack::getInstance()->logEvent(attached ? "tutorial_profile_keyboard_open"
                                                         : "tutorial_profile_keyboard_close");
        moveDialog(attached ? kKeyboardLift : -kKeyboardLift);
    }
    // Cuts characters off the end until the name is at most 256 wide, so the limit is one of
    // width, not of length.
    while (nameField->getTextWidth() > kMaxNameWidth)
        nameField->dropLastCharacter();
    nameChanged();
}

void PlayerProfileScreen::nameChanged()
{
    findNode<Widget>(layout, "ok")->setEnabled(!nameField->getText().empty());
    placeCaret(cursor, nameField);
    updateButtonText();
}

void PlayerProfileScreen::updateButtonText()
{
    const bool named = !nameField->getText().empty();
    Node* next = findNode(layout, "next");
    next->setContentSize(named ? kOkButtonSize : kEnterNameButtonSize);
    setText(next, "buttonText", localized(named ? "OK" : "Enter Name"));
    layOut(*next);
}

// The move is relative, so each lift needs one lowering of equal size or the dialog drifts.
void PlayerProfileScreen::moveDialog(float points)
{
    findNode(layout, "dialog")->runAction(act::moveBy(kLiftSeconds, {0, points}, ease::elasticInOut(1)));
}

void PlayerProfileScreen::keyboardWillShow()
{
    if (!std::exchange(keyboardShown, true))
        moveDialog(kKeyboardLift);
}

void PlayerProfileScreen::keyboardWillHide()
{
    if (!std::exchange(keyboardShown, false))
        return;
    cursor->setVisible(false);
    moveDialog(-kKeyboardLift);
}

void PlayerProfileScreen::fetchFlag()
{
    if (hasChosenFlag())
        return;
    if (flagRequest >= 0)
        GameServer::instance->cancelRequest(flagRequest);
    flagRequest = GameServer::instance->requestFlag([this](const std::string& flag) {
        // The next connection gives the id to another request.
        flagRequest = -1;
        // The player may have picked one meanwhile.
        if (!hasChosenFlag())
            PlayerInfo::instance->setPlayerFlag(flag);
    });
}

void PlayerProfileScreen::flagChanged(const std::string& flag)
{
    // A flag with no frame in the loaded sheets falls back to the default picture; the stored flag
    // is unchanged.
    setPicture(layout, "flag", spriteFrames().find(flag) ? flag : kDefaultFlag);
}

void PlayerProfileScreen::updateDriverPicture()
{
    setDriverPicture(findNode(layout, "picture"), PlayerInfo::instance->getGameStatus()->driver());
}

void PlayerProfileScreen::update(float)
{
    // A fade in progress is left to end, or a new one would be started on every frame.
    if (more->getRunningActionCount() > 0)
        return;
    const float y = list->getInnerContainer()->getPositionY();
    const bool opaque = more->getOpacity() == 255;
    // At -20, near the list's end, the hint fades out; at -300 it fades in.
    if (opaque && y > kHintThresholdY)
        more->runAction(act::fadeOut(kHintFadeSeconds));
    else if (!opaque && y < kHintThresholdY)
        more->runAction(act::fadeIn(kHintFadeSeconds));
}

void PlayerProfileScreen::scrollOnePage()
{
    const Node* inner = list->getInnerContainer();
    const float height = list->getContentSize().height;
    const float overhang = inner->getContentSize().height - height;
    // One page on from the top: with height 400 and content 1000 the overhang is 600, y is -600,
    // and 100 * (1 - 200 / 600) is about 67 percent. Content that fits has nothing to scroll, and
    // an overhang of 0 would be divided by.
    if (overhang > 0)
        list->scrollToPercent(100 * (1 + (inner->getPositionY() + height) / overhang), kPageScrollSeconds, true);
}
