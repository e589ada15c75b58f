#pragma once

#include "content/GameEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class LevelDefinition;

// A cup: a short series of races.
struct RaceEventDefinition {
    explicit RaceEventDefinition(const nlohmann::json& json);

    std::string getLocalizedName() const;
    void addLevel(LevelDefinition* level);
    // Null, and logged, outside the list.
    LevelDefinition* getLevel(int index) const;
    // From 0; -1 when it has no such level.
    int getLevelIndex(const std::string& levelId) const;
    LevelDefinition* getDistanceLevel() const;
    std::vector<LevelDefinition*> getLevelDefinitionsWithMaxTier(int maxTier) const;
    bool isVehicleAllowed(const std::string& vehicleId) const;

    std::string id;
    std::string name; // localisation key
    std::string eventIcon;
    std::vector<std::string> levels; // file names, in race order
    int price = 0;
    int eventUnlockRank = 31;
    std::string eventUnlockLevelButtonId;
    int eventUnlockDistance = 0; // metres on that level
    EventUnlockType eventUnlockType = EventUnlockType::Rank;
    std::vector<std::string> allowedVehicles; // none means all
    std::vector<LevelDefinition*> levelDefinitions;
};
