#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class LevelDefinition;

// A group of levels with one look. Level ids here are plain ids.
struct WorldDefinition {
    explicit WorldDefinition(const nlohmann::json& json);

    void addLevel(LevelDefinition* level);

    // Each gives null when there is no such level. The index counts from 0.
    LevelDefinition* getLevel(int index) const;
    LevelDefinition* getDistanceLevel() const;
    LevelDefinition* getLevelById(const std::string& levelId) const;
    // The level's number as players see it, from 1; -1 when the world does not hold it.
    int getLevelIndex(const std::string& levelId) const;
    // Without the distance levels.
    std::vector<LevelDefinition*> getLevelDefinitionsWithMaxTier(int tier) const;
    std::string getLocalizedName() const;

    std::string id;
    std::string name; // localisation key
    std::string icon;
    std::vector<std::string> levels;                // files below json/levels/
    int raceUnlockDistance = 0;                     // metres
    std::vector<LevelDefinition*> levelDefinitions; // the level manager loads and owns them
};
