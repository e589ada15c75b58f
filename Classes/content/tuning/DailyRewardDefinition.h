#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

// What reward chests hold for players from a rank on, and what earning one may demand.
struct DailyRewardDefinition {
    DailyRewardDefinition() = default;
    explicit DailyRewardDefinition(const nlohmann::json& json);

    int minRank = 0;
    std::vector<int> dailyRewardCoins; // the amounts that a chest draws from
    int dailyRewardMaxCoins = 0;
    float dailyRewardVehicleChance = 0;                       // 0 to 1
    float dailyRewardLockedVehicleChance = 0;                 // 0 to 1
    std::vector<float> dailyRewardDistanceRangeFromHighScore; // low and high
};
