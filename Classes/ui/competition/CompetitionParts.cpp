/*
 * Builds the pieces that the competition pages share: widgets made from layouts, grids, press
 * effects, spinners and the reactions to a lost connection. addCompetitionPage ties several
 * together, as it loads a layout, puts a grid on it and has blockWhileOffline cover the tab. The
 * blocker is set once when the page has entered and from then on by the server's events, and both
 * ways go through showBlocker so that it starts from a known state.
 */
#include "ui/competition/CompetitionParts.h"

#include "core/Utils.h"
#include "core/widgets/BounceScaleTo.h"
#include "core/widgets/GridPageDelegate.h"
#include "core/widgets/Spinner.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "online/GameServer.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/account/ConnectingPopup.h"

using namespace engine;

namespace {

constexpr float kHeaderHeight = 60;
constexpr float kHeaderLift = 25;
constexpr int kConnectingPopupZ = 20;
// The connection is often back within a second of a return from the background, so the blocker waits that long.
constexpr float kBlockerDelaySeconds = 1;
constexpr float kBlockerFadeSeconds = 0.4f;
constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 1.1f;
constexpr float kPressSwell = 0.1f;

// A fade may be waiting or half done. Its actions are stopped first, or they would go on changing
// the blocker, and the opacity and touches that fadeInBlocker took away are given back.
void showBlocker(Widget* blocker, bool shown)
{
    blocker->stopAllActions();
    blocker->setVisible(shown);
    blocker->setOpacity(255);
    blocker->setTouchEnabled(true);
}

// Expects a blocker that showBlocker has just made visible. For 1.4 seconds, the delay and the
// fade together, the page below can still be used; only then does the blocker take touches.
void fadeInBlocker(Widget* blocker)
{
    blocker->setTouchEnabled(false);
    blocker->setOpacity(0);
    const auto takeTouches = [blocker] {
        blocker->setTouchEnabled(true);
        findNode<Widget>(blocker, "fade")->setTouchEnabled(false);
    };
    blocker->runAction(
        act::sequence(act::delay(kBlockerDelaySeconds), act::fadeIn(kBlockerFadeSeconds), act::call(takeTouches)));
}

} // namespace

// 60 seconds still count as the last minute, while 61 are shown as hours and minutes.
std::string formatTimer(float seconds)
{
    return seconds <= 60 ? Utils::formatToMinSec(seconds) : Utils::formatToHourMin(seconds);
}

Widget* createLayoutWidget(const std::string& file)
{
    Widget* widget = Widget::create();
    addSizedLayout(widget, file);
    return widget;
}

void addGridHeader(GridPageDelegate* grid, const std::string& title, bool withPanel)
{
    Widget* header = createLayoutWidget("CupGridHeader.csb");
    setText(header, "header", title);
    setShown(header, "panel", withPanel);
    grid->addRow(kHeaderHeight, header);
    // The lift is added to the position that the header has once it is in its row, so it must
    // follow addRow.
    header->setPositionY(header->getPositionY() + kHeaderLift);
}

Widget* createImage(const std::string& image, Size size)
{
    Widget* widget = Widget::create();
    widget->setContentSize(size);
    widget->setImage(image);
    return widget;
}

void onBouncingClick(Node* root, const std::string& name, std::function<void()> callback)
{
    Widget* widget = findNode<Widget>(root, name);
    widget->setOnTouch([widget](Widget::TouchPhase phase, const Touch&) {
        // Moves are ignored, as each would stop the running action and start another. Every phase
        // other than Began and Moved brings the widget back to its normal size.
        if (phase != Widget::TouchPhase::Moved) {
            widget->stopAllActions();
            widget->runAction(phase == Widget::TouchPhase::Began
                                  ? BounceScaleTo::create(kPressSeconds, kPressedScale, kPressSwell)
                                  : act::scaleTo(kPressSeconds, 1));
        }
    });
    widget->setOnClick(std::move(callback));
}

void blockWhileOffline(Node* page)
{
    Widget* blocker = findNode<Widget>(page, "offlineBlocker");
    // The connection may have changed while the page was away, so its state is read on each entry
    // instead of waiting for the next event.
    blocker->setOnEnterTransitionFinished([blocker] {
        showBlocker(blocker, !GameServer::instance->connected);
        if (blocker->isVisible()) {
            // Only the entry fades the blocker in. A connection lost while the page is on stage
            // covers it at once.
            fadeInBlocker(blocker);
        }
    });
    listenWhileOnStage(page, GameServer::instance->onDisconnected, [blocker] { showBlocker(blocker, true); });
    listenWhileOnStage(page, GameServer::instance->onConnected, [blocker] { showBlocker(blocker, false); });
}

GridPageDelegate* addCompetitionPage(Widget* tab, const std::string& file, Node*& root)
{
    // root is set even when the grid turns out null, so callers should test the returned grid and
    // not root alone.
    root = addPageLayout(tab, file);
    GridPageDelegate* grid = root ? createPageGrid(root, kPageCell, kPageColumns) : nullptr;
    if (grid) {
        tab->addChild(grid);
        blockWhileOffline(tab);
    }
    return grid;
}

void watchConnection(Node* scene, std::function<void()> onConnected)
{
    listenWhileOnStage(scene, GameServer::instance->onDisconnected,
                       [scene] { addToSceneOf(scene, ConnectingPopup::create(), kConnectingPopupZ); });
    listenWhileOnStage(scene, GameServer::instance->onConnected, std::move(onConnected));
}

void addToSceneOf(const Node* node, Node* popup, int zOrder)
{
    // Does nothing when the node is on no scene or the popup is null.
    if (Scene* scene = node->getScene(); scene && popup) {
        scene->addChild(popup, zOrder);
    }
}

// The caller has to keep the returned node and pass it as old the next time, or spinners pile up
// in the parent.
Node* replaceSpinner(Node* old, Node* parent)
{
    if (old) {
        old->removeFromParent();
    }
    Node* spinner = Spinner::create();
    if (spinner) {
        spinner->setPosition(parent->getContentSize().center());
        parent->addChild(spinner);
    }
    return spinner;
}

void onDismissClick(Node* root, const std::string& name, std::function<void()> callback)
{
    Widget* widget = onClick(root, name, [callback = std::move(callback)] {
        playSound("dialog-hide");
        callback();
    });
    // The usual click sound is emptied so that only "dialog-hide" is heard.
    keepPressOnDrag(setClickSound(widget, ""));
}
