#pragma once

#include "core/screens/Popup.h"

// Every achievement with its progress, two to a row.
class AchievementsPopup : public Popup {
public:
    static AchievementsPopup* create() { return engine::makeAndInit<AchievementsPopup>(); }
    bool init();

    void closeDialog();
    void close() override { closeDialog(); }
};
