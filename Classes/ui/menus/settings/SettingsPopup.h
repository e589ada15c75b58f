#pragma once

#include "core/screens/Popup.h"

// The sound switches, the version, and the ways to the profile, the achievements, the credits and the feedback form.
// What it opens becomes its child.
class SettingsPopup : public Popup {
public:
    static SettingsPopup* create() { return engine::makeAndInit<SettingsPopup>(); }
    bool init();

    void exitPopup() { close(); }

private:
    void wireLinks();
};
