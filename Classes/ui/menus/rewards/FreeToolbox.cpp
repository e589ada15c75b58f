/*
 * Counts the free chest down frame by frame until no time is left, then shows the ready text,
 * stops updating and refreshes the manager.
 */
#include "ui/menus/rewards/FreeToolbox.h"

#include "progress/RewardManager.h"

namespace {

float remainingSeconds()
{
    return RewardManager::getInstance()->getRemainingTime(RewardManager::kFreeChest);
}

} // namespace

bool FreeToolbox::init(Node* hostNode)
{
    return initBadge(hostNode, {DailyRewardPopup::RewardType::FreeReward, "reward_badge_free.csb", "loop"});
}

bool FreeToolbox::isChestReady() const
{
    return remainingSeconds() <= 0;
}

void FreeToolbox::onEnter()
{
    ToolboxBadge::onEnter();
    if (isChestReady())
        showReady();
    else
        scheduleUpdate();
}

void FreeToolbox::update(float)
{
    if (!isChestReady())
        return showRemainingTime(remainingSeconds());
    showReady();
    RewardManager::getInstance()->refresh();
}

void FreeToolbox::showReady()
{
    timerText->setText(localized("NOW!"));
    refreshAnimationState(true);
    // Closing the chest schedules updates again: they count down anew, or come straight back here
    // if the chest is still ready.
    unscheduleUpdate();
}
