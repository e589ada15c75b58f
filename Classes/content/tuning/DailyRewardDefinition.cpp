/*
 * Fills the daily reward settings for one range of ranks from JSON. No key is optional, so an
 * entry spells out all six, even where 0 is meant.
 */
#include "content/tuning/DailyRewardDefinition.h"

#include "core/json/JsonParser.h"

DailyRewardDefinition::DailyRewardDefinition(const nlohmann::json& json)
{
    const JsonParser parser("DailyRewardDefinition", json);
    parser.get("minRank", minRank);
    parser.get("dailyRewardCoins", dailyRewardCoins);
    parser.get("dailyRewardMaxCoins", dailyRewardMaxCoins);
    parser.get("dailyRewardVehicleChance", dailyRewardVehicleChance);
    parser.get("dailyRewardLockedVehicleChance", dailyRewardLockedVehicleChance);
    parser.get("dailyRewardDistanceRangeFromHighScore", dailyRewardDistanceRangeFromHighScore);
}
