#pragma once

#include "ui/menus/popups/MissionListPopup.h"

class Mission;

// Today's missions, each with a button that swaps it for another while the day's changes last.
class DailyMissionsPopup : public MissionListPopup {
public:
    static DailyMissionsPopup* create() { return engine::makeAndInit<DailyMissionsPopup>(); }
    bool init();

    void refreshMissionList();
    engine::Widget* createRepickButton(const std::shared_ptr<Mission>& mission);
};
