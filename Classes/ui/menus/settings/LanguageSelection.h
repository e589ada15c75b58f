#pragma once

#include "core/screens/Popup.h"

// Picks the language, and rebuilds every screen in it. It is made to be the child of another popup.
class LanguageSelection : public Popup {
public:
    static LanguageSelection* create() { return engine::makeAndInit<LanguageSelection>(); }
    bool init();

private:
    void fillGrid();
};
