#pragma once

#include "core/screens/Popup.h"

struct LeagueDefinition;

// All major leagues side by side, with the player's place among them and the vehicles that each unlocks.
class LeagueOverviewPopup : public Popup {
public:
    static LeagueOverviewPopup* create() { return engine::makeAndInit<LeagueOverviewPopup>(); }
    bool init() { return initStudio("LeagueOverviewPopup.csb"); }

private:
    bool initStudio(const std::string& file);
    void populateLeagueItems();
    static Node* createColumn(const LeagueDefinition& major, float height);
    // Adds the major league's vehicles from that position on, and returns the position after them.
    static unsigned addVehicles(Node* column, const LeagueDefinition& major, unsigned position);
};
