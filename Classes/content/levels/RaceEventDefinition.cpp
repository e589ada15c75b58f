/*
 * Reads a cup from json and selects among its levels. The json gives file names only; the loaded
 * levels come in later through addLevel, and until then the lookups find nothing. The cup points
 * to the levels without owning them, so its pointers end when the level manager clears its list.
 */
#include "content/levels/RaceEventDefinition.h"

#include "content/levels/LevelDefinition.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "engine/io/Log.h"

RaceEventDefinition::RaceEventDefinition(const nlohmann::json& json)
{
    const JsonParser parser("RaceEvent", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("eventIcon", eventIcon);
    parser.get("levels", levels);
    parser.get("price", price);
    parser.get("eventUnlockRank", eventUnlockRank, kOptional);
    parser.get("eventUnlockLevelButtonId", eventUnlockLevelButtonId, kOptional);
    parser.get("eventUnlockDistance", eventUnlockDistance, kOptional);
    parser.get("eventUnlockType", eventUnlockType, getEventUnlockType, kOptional);
    parser.get("allowedVehicles", allowedVehicles, kOptional);
}

std::string RaceEventDefinition::getLocalizedName() const
{
    return localized(name);
}

void RaceEventDefinition::addLevel(LevelDefinition* level)
{
    // A missing level is skipped and leaves no gap: if the second of three is null, the third gets
    // index 1, though its file name is at 2 in levels.
    if (level)
        levelDefinitions.push_back(level);
}

LevelDefinition* RaceEventDefinition::getLevel(int index) const
{
    if (index >= 0 && index < std::ssize(levelDefinitions))
        return levelDefinitions[index];
    engine::log("WARNING: Level %d not found in theme: %s", index, id.c_str());
    return nullptr;
}

int RaceEventDefinition::getLevelIndex(const std::string& levelId) const
{
    // Compares with the plain id, so a daily result id such as "daily_3_race" is not found.
    const auto level = std::ranges::find(levelDefinitions, levelId, &LevelDefinition::id);
    return level == levelDefinitions.end() ? -1 : static_cast<int>(level - levelDefinitions.begin());
}

LevelDefinition* RaceEventDefinition::getDistanceLevel() const
{
    // Takes the first distance level in race order, or null when the cup has none.
    const auto level = std::ranges::find(levelDefinitions, LevelType::Distance, &LevelDefinition::levelType);
    return level == levelDefinitions.end() ? nullptr : *level;
}

std::vector<LevelDefinition*> RaceEventDefinition::getLevelDefinitionsWithMaxTier(int maxTier) const
{
    // Works on a copy, so the cup keeps its full list and the order stays. The limit is inclusive:
    // of timed levels in tiers 1, 2 and 3, a maxTier of 2 keeps the first two.
    std::vector<LevelDefinition*> timed = levelDefinitions;
    std::erase_if(timed, [=](const LevelDefinition* level) {
        return level->levelType == LevelType::Distance || level->levelTier > maxTier;
    });
    return timed;
}

bool RaceEventDefinition::isVehicleAllowed(const std::string& vehicleId) const
{
    return allowedVehicles.empty() || std::ranges::count(allowedVehicles, vehicleId) > 0;
}
