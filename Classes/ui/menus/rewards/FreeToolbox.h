#pragma once

#include "ui/menus/rewards/ToolboxBadge.h"

// The badge of the free chest, which counts down until that is ready.
class FreeToolbox : public ToolboxBadge {
public:
    // Adds itself to the host, a "free-toolbox-badge" piece.
    static FreeToolbox* create(Node* hostNode) { return engine::makeAndInit<FreeToolbox>(hostNode); }
    bool init(Node* hostNode);

    // Nothing: the chest popup does the collecting.
    void collectReward() {}

    void onEnter() override;
    void update(float dt) override;

private:
    bool isChestReady() const override;
    void onChestClosed() override { scheduleUpdate(); }
    void showReady();
};
