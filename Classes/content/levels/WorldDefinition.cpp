/*
 * Reads a world's record from JSON and looks up the levels attached to it. Construction fills the
 * plain fields and leaves levelDefinitions empty; addLevel grows it afterwards, so until then the
 * lookups find nothing. The order of adding is the order that indices and level numbers follow.
 */
#include "content/levels/WorldDefinition.h"

#include "content/levels/LevelDefinition.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "engine/io/Log.h"

#include <algorithm>

WorldDefinition::WorldDefinition(const nlohmann::json& json)
{
    const JsonParser parser("World", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("icon", icon);
    parser.get("levels", levels);
    parser.get("raceUnlockDistance", raceUnlockDistance);
}

void WorldDefinition::addLevel(LevelDefinition* level)
{
    // A null level is passed over, since the lookups dereference the entries without a check.
    if (level) {
        levelDefinitions.push_back(level);
        level->worldId = id;
    }
}

LevelDefinition* WorldDefinition::getLevel(int index) const
{
    if (index < 0 || index >= std::ssize(levelDefinitions)) {
        engine::log("WARNING: Level %d not found in theme: %s", index, id.c_str());
        return nullptr;
    }
    return levelDefinitions[index];
}

LevelDefinition* WorldDefinition::getDistanceLevel() const
{
    const auto found = std::ranges::find(levelDefinitions, LevelType::Distance, &LevelDefinition::levelType);
    return found == levelDefinitions.end() ? nullptr : *found;
}

LevelDefinition* WorldDefinition::getLevelById(const std::string& levelId) const
{
    const int number = getLevelIndex(levelId);
    // Numbers start at 1 and positions at 0, so level number 3 is levelDefinitions[2].
    return number < 0 ? nullptr : levelDefinitions[number - 1];
}

int WorldDefinition::getLevelIndex(const std::string& levelId) const
{
    const auto found = std::ranges::find(levelDefinitions, levelId, &LevelDefinition::id);
    return found == levelDefinitions.end() ? -1 : static_cast<int>(found - levelDefinitions.begin()) + 1;
}

std::vector<LevelDefinition*> WorldDefinition::getLevelDefinitionsWithMaxTier(int tier) const
{
    std::vector<LevelDefinition*> tracks;
    std::ranges::copy_if(levelDefinitions, std::back_inserter(tracks), [&](const LevelDefinition* level) {
        // The limit is inclusive: with tier 2, levels of tiers 1 and 2 pass and tier 3 does not.
        return level->levelType != LevelType::Distance && level->levelTier <= tier;
    });
    return tracks;
}

std::string WorldDefinition::getLocalizedName() const
{
    return localized(name);
}
