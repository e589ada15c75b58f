#pragma once

#include "server/storage/Records.h"

#include <filesystem>
#include <map>
#include <set>

namespace server {

struct Tournament {
    std::string id;
    // Seconds. A session starts at every multiple of the loop.
    int loop = 0;
    int joinWindow = 0;
    int duration = 0;
    int raceCount = 0;
    std::vector<std::string> raceIdPool;
};

// What the server needs of the game's assets. A missing file counts as empty, and a damaged one is logged too.
struct Catalogue {
    explicit Catalogue(const std::filesystem::path& assetsFolder);

    Measure measureOf(const std::string& levelId) const;
    // Null for an unknown id.
    const Tournament* findTournament(const std::string& id) const;

    // Every level that a run may be driven on, and those of them measured by distance.
    std::set<std::string> levels;
    std::set<std::string> distanceLevels;
    std::map<std::string, std::vector<std::string>> cupLevels;       // cup id to level ids, in race order
    std::map<std::string, std::vector<std::string>> vehicleUpgrades; // vehicle id to its upgrade ids
    std::vector<Tournament> tournaments;
    // The cups after the first two, in which holding the throttle wins no race, and their levels, for a game that asks
    // for the rivals of a cup race by its level alone.
    std::set<std::string> cupsAskingForSkill;
    std::set<std::string> levelsAskingForSkill;
    // Level id to the score of the fastest car of the first hours that only holds the throttle there, where one
    // finishes.
    std::map<std::string, double> skillFloors;
    float topRank = 1; // where the last league starts
};

// The paths in a folder, sorted; none when it is missing.
std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder);

} // namespace server
