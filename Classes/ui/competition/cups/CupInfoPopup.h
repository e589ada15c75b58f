#pragma once

#include "core/screens/Popup.h"

class GridPageDelegate;
class MainMenuSelectLevel;

// The frame in which a cup row lists its tracks. BACK reaches it through the main menu's stack of things to close.
class CupInfoPopup : public Popup {
public:
    static CupInfoPopup* create(const std::string& title, MainMenuSelectLevel* host)
    {
        return engine::makeAndInit<CupInfoPopup>(title, host);
    }
    bool init(const std::string& title, MainMenuSelectLevel* host);

    void addTrack(Node* row);

private:
    // The card grows with the rows of tracks, up to what the screen has room for.
    void fitToRows();

    GridPageDelegate* grid = nullptr;
};
