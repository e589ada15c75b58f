#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// One step of the rank ladder. Leagues with the same majorLeagueLevel are the divisions of one major league.
struct LeagueDefinition {
    LeagueDefinition() = default;
    explicit LeagueDefinition(const nlohmann::json& json);

    std::string getLocalizedTitle() const;
    std::string getLocalizedMajorTitle() const;
    // The coins for first place.
    int getVictoryBonus() const { return raceRewards.empty() ? 0 : raceRewards.front(); }

    std::string title; // localisation key
    int minRank = -1;
    std::string icon;
    std::string cupBackground;
    std::vector<int> raceRewards; // coins by finishing place, first place first
    int majorLeagueLevel = 0;
    std::string majorTitle; // localisation key
    std::string majorIcon;
};

// What the league badge and ring show of a WC rank, in the menus and in a race's results alike.
// The badge of the league that holds this rank.
std::string leagueIcon(float rank);
// How much of the ring is filled, which is never all or nothing: for a share of the league, and for a rank.
float progressToAngle(float progress);
float rankToAngle(float rank);
