#pragma once

#include "ui/menus/rewards/ToolboxBadge.h"

// The badge of the daily toolbox: a countdown to the next mission, then the wins collected towards it.
class DailyToolbox : public ToolboxBadge {
public:
    // Adds itself to the host, a "daily-toolbox-badge" piece.
    static DailyToolbox* create(Node* hostNode) { return engine::makeAndInit<DailyToolbox>(hostNode); }
    bool init(Node* hostNode);

    void setProgress(int wins);
    void showTimer();
    void addVictoryAnimated(std::function<void()> onDone);
    // Adds the wins that have not been shown yet, one after another.
    void animateProgressIfAny();

    void onEnter() override;
    void update(float dt) override;

private:
    bool isChestReady() const override;
    void onChestClosed() override;
    void showPhase(bool collecting, const std::string& icon, const std::string& description);

    int shownProgress = -1; // -1 until the badge is first shown
};
