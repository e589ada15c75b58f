#pragma once

#include "ui/menus/rewards/DailyRewardPopup.h"

// Drives a chest's badge, whose nodes lie below a host node. Holding the badge shows a tip; once the chest is ready,
// touching it opens the chest. The hosts are the pieces of layouts/menus/badges.layout.
class ToolboxBadge : public engine::Node {
public:
    // Starts or stops the animation that invites a tap.
    void refreshAnimationState(bool inviting);

protected:
    struct Style {
        DailyRewardPopup::RewardType chest;
        const char* layoutFile;
        const char* invitingTimeline;
    };

    bool initBadge(Node* hostNode, const Style& badgeStyle);
    void showRemainingTime(float seconds);

    virtual bool isChestReady() const = 0;
    virtual void onChestClosed() = 0;

    Node* host = nullptr;
    engine::Label* timerText = nullptr;

private:
    void onTouch(engine::Widget::TouchPhase phase);
    void showTip();
    void hideTip();
    void queueChest();
    bool openChest();

    Style style{};
    Node* tip = nullptr;
    bool animating = false;
};
