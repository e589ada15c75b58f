#pragma once

#include "content/GameEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class LevelDefinition;

struct TrackPoolItem {
    explicit TrackPoolItem(const nlohmann::json& json);

    std::string worldId;
    LevelDifficulty levelDifficulty = LevelDifficulty::None;
};

struct VehicleLimit {
    explicit VehicleLimit(const nlohmann::json& json);

    std::string vehicleId;
    int maxLevel = 0; // of its upgrades
};

struct TournamentDefinition {
    explicit TournamentDefinition(const nlohmann::json& json);

    // The races of a session are drawn from its endTimeStamp, alike for everyone. Null, or the empty text, when there
    // is no such race.
    LevelDefinition* getRace(int index, int seed) const;
    std::string getLevelIdWithRaceIndex(int seed, int index) const;

    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    std::string listItemCsb;
    int timeSpanStart = 0;
    int endSpanStart = 0;
    float loopIntervalMinutes = 0;
    float joinWindowDurationMinutes = 0;
    float tournamentDurationMinutes = 30;
    int raceAttempts = 0;
    int raceCount = 0;
    std::vector<TrackPoolItem> trackPool;
    std::vector<std::string> raceIdPool;
    std::vector<VehicleLimit> allowedVehicles;

private:
    mutable std::optional<int> cachedSeed;
    mutable std::vector<LevelDefinition*> cachedRaces;
};
