#pragma once

#include "core/screens/Popup.h"

// Congratulates the player on the league that the career is in.
class LeagueUnlockedPopup : public Popup {
public:
    static LeagueUnlockedPopup* create() { return engine::makeAndInit<LeagueUnlockedPopup>(); }
    bool init() { return initStudio("league_rankup_popup.csb"); }

private:
    bool initStudio(const std::string& file);
};
