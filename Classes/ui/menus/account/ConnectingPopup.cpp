/*
 * Shows a spinner over the screen and takes it away when the game server connects or the player
 * cancels; turnSpinner also serves other popups with a spinner.
 */
#include "ui/menus/account/ConnectingPopup.h"

#include "core/scenes/TransitionManager.h"
#include "engine/actions/Actions.h"
#include "online/GameServer.h"

using namespace engine;

void turnSpinner(Node* spinner)
{
    constexpr float kTurnSeconds = 5;
    // 100 turns of 5 seconds last 500 seconds, a little over 8 minutes.
    constexpr int kTurns = 100;
    // Without this, a second call would add its rotation to the one still running.
    spinner->stopAllActions();
    spinner->runAction(act::repeat(act::rotateBy(kTurnSeconds, 360), kTurns));
}

bool ConnectingPopup::init()
{
    if (!initPopup("connecting_popup.csb", Dismissal::None))
        return false;
    turnSpinner(findNode(layout, "spinner"));
    Widget* cancelButton = onClick(layout, "cancelButton", [this] {
        removeLayout();
        TransitionManager::getInstance()->popToStackLevel(1, TransitionType::Scene);
    });
    setClickSound(cancelButton, "menu-click-cancel");
    listenWhileOnStage(this, GameServer::instance->onConnected, [this] { removeLayout(); });
    return true;
}

// The pointer is cleared as the node goes, so connecting after a cancel finds nothing left to
// remove.
void ConnectingPopup::removeLayout()
{
    if (layout)
        std::exchange(layout, nullptr)->removeFromParent();
}
