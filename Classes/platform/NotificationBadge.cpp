/*
 * Shows one category's total as a bubble. Changes arrive by badgeChanged while the badge is on
 * stage, and onEnter asks for the current total to catch up on what it missed.
 */
#include "platform/NotificationBadge.h"

#include "core/screens/Screen.h"

namespace {

constexpr const char* kLayout = "notification_badge.csb";

} // namespace

bool NotificationBadge::init(NotificationCategory shownCategory)
{
    category = shownCategory;
    layout = loadLayout(kLayout);
    addChild(layout);
    listenWhileOnStage(this, NotificationManager::getInstance()->badgeChanged,
                       [this](NotificationCategory changed, int total) { onBadgeCountChanged(changed, total); });
    return layout != nullptr;
}

void NotificationBadge::onEnter()
{
    Node::onEnter();
    onBadgeCountChanged(category, NotificationManager::getInstance()->getBadgeCountForCategory(category));
}

void NotificationBadge::onBadgeCountChanged(NotificationCategory changed, int total)
{
    // lastCount starts at -1, so even a first total of 0 gets through and hides the bubble. A
    // repeated total does not replay the animation.
    if (changed != category || std::exchange(lastCount, total) == total)
        return;
    setVisible(total >= 1);
    if (total < 1)
        return;
    setText(layout, "count", std::to_string(total));
    playTimeline(layout, kLayout, "show");
}
