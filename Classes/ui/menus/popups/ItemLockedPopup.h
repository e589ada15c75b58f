#pragma once

#include "ui/menus/popups/MissionListPopup.h"

struct UnlockRequirements;

// The missions that stand between the player and a locked item.
class ItemLockedPopup : public MissionListPopup {
public:
    // Null without requirements.
    static ItemLockedPopup* create(const UnlockRequirements* requirements)
    {
        return engine::makeAndInit<ItemLockedPopup>(requirements);
    }
    bool init(const UnlockRequirements* requirements);
};
