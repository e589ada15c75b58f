#pragma once

#include "core/screens/Popup.h"

// Turns the node for as long as anyone would wait.
void turnSpinner(engine::Node* spinner);

// Covers the screen until the game server connects, or the player gives up and goes to the main menu. Only its layout
// goes away then; the empty layer stays with its scene.
class ConnectingPopup : public Popup {
public:
    static ConnectingPopup* create() { return engine::makeAndInit<ConnectingPopup>(); }
    bool init();

private:
    void removeLayout();
};
