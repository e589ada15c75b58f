#pragma once

#include "core/screens/Popup.h"

struct LeagueDefinition;

// The player's card: name, flag, totals, and the way through the current major league.
class LeaguePopup : public Popup {
public:
    static LeaguePopup* create() { return engine::makeAndInit<LeaguePopup>(); }
    bool init() { return initStudio("league_popup.csb"); }

    // Removes the card; the empty layer stays.
    void backToMainMenu();

    void onEnter() override;

private:
    bool initStudio(const std::string& file);
    void showPlayer();
    void showLeague(int rank);
    void showProgress(const std::vector<LeagueDefinition*>& divisions, int rank, int topRank);
};
