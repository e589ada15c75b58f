#pragma once

#include "core/screens/Popup.h"

// Asks before it saves and ends the game.
class QuitGamePopup : public Popup {
public:
    static QuitGamePopup* create() { return engine::makeAndInit<QuitGamePopup>(); }
    bool init();
};
