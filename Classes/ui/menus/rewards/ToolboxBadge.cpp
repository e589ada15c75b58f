/*
 * Ties a badge to the nodes below its host, turns touches into a tip or a chest, and plays the
 * inviting timeline. A touch on a ready badge queues an action with TransitionManager, which opens
 * the chest when its turn comes. That action reports actionCompleted at once if no chest opens,
 * and otherwise when the chest exits, which also tells the subclass through onChestClosed.
 */
#include "ui/menus/rewards/ToolboxBadge.h"

#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/SceneStack.h"

using namespace engine;

namespace {

constexpr float kHiddenTipY = -32;
constexpr float kTipFadeSeconds = 0.1f;
constexpr float kTipSpringSeconds = 0.5f;
constexpr float kMinuteSeconds = 60;

} // namespace

bool ToolboxBadge::initBadge(Node* hostNode, const Style& badgeStyle)
{
    if (!hostNode)
        return false;
    host = hostNode;
    style = badgeStyle;
    timerText = findNode<Label>(host, "timerText");
    // The tip starts hidden, transparent and lowered, just as hideTip leaves it, so the first
    // showTip looks like later ones.
    tip = setShown(host, "info", false);
    tip->setOpacity(0);
    tip->setPositionY(kHiddenTipY);
    setClickSound(findNode<Widget>(host, "toggleInfo"), "")->setOnTouch([this](Widget::TouchPhase phase, const Touch&) {
        onTouch(phase);
    });
    host->setVisible(true);
    host->addChild(this);
    return true;
}

void ToolboxBadge::showRemainingTime(float seconds)
{
    // The limit itself belongs to the short format: 60 seconds are shown as minutes and seconds,
    // 61 as hours and minutes.
    timerText->setText(seconds <= kMinuteSeconds ? Utils::formatToMinSec(seconds) : Utils::formatToHourMin(seconds));
}

void ToolboxBadge::refreshAnimationState(bool inviting)
{
    // Starting twice would run the loop a second time. Stopping is not checked, so it can also be
    // used to reset the badge.
    if (inviting && (animating || !isChestReady()))
        return;
    animating = inviting;
    setShown(host, "collectibleRoot", inviting);
    if (inviting) {
        loopTimeline(host, style.layoutFile, style.invitingTimeline);
    } else {
        host->stopAllActions();
        // The loop can be stopped at any angle of the icon, so that is set upright again.
        findNode(host, "icon")->setRotation(0);
    }
}

void ToolboxBadge::onTouch(Widget::TouchPhase phase)
{
    if (phase == Widget::TouchPhase::Moved)
        return;
    if (phase != Widget::TouchPhase::Began)
        hideTip();
    else if (isChestReady())
        queueChest();
    else
        showTip();
}

void ToolboxBadge::showTip()
{
    tip->setVisible(true);
    // A hide that is still running would otherwise reach its last step and make the tip vanish
    // again.
    tip->stopAllActions();
    tip->runAction(act::fadeIn(kTipFadeSeconds));
    tip->runAction(act::moveTo(kTipSpringSeconds, {tip->getPositionX(), 0}, ease::elasticOut()));
    playSound("reward-tip");
}

void ToolboxBadge::hideTip()
{
    tip->stopAllActions();
    tip->runAction(act::fadeOut(kTipFadeSeconds));
    tip->runAction(act::sequence(act::moveTo(kTipFadeSeconds, {tip->getPositionX(), kHiddenTipY}), act::hide()));
}

void ToolboxBadge::queueChest()
{
    // By the time of its turn, an earlier tap may have had the chest, or the badge may be gone.
    TransitionManager::getInstance()->startAction([badge = Weak<ToolboxBadge>(this)] {
        if (!badge || !badge->isRunning() || !badge->isChestReady() || !badge->openChest())
            TransitionManager::getInstance()->actionCompleted();
    });
}

bool ToolboxBadge::openChest()
{
    DailyRewardPopup* chest = DailyRewardPopup::create(style.chest);
    if (!chest)
        return false;
    refreshAnimationState(false);
    // The reference is weak because the badge may go before the chest does; the action has to be
    // completed even then.
    chest->setOnExit([badge = Weak<ToolboxBadge>(this)] {
        TransitionManager::getInstance()->actionCompleted();
        if (badge)
            badge->onChestClosed();
    });
    getScene()->addChild(chest);
    return true;
}
