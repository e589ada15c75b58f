/*
 * Fills a level from its json and answers questions that depend on its type, such as the id for
 * results and the stars earned. Parsing puts the game-wide defaults in place first and then reads
 * summary, course and progression in turn. The ground comes from an algorithm that parsing
 * creates, so a daily seed has to be set again after each parse. Graphics are not held here but
 * fetched by file name from the level manager.
 */
#include "content/levels/LevelDefinition.h"

#include "content/ContentFolders.h"
#include "content/GameData.h"
#include "content/RecordListJson.h"
#include "content/levels/LevelManager.h"
#include "content/levels/UnlockablesManager.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

#include <algorithm>

LevelDefinition::LevelDefinition(const nlohmann::json& json)
{
    parseJson(json);
}

void LevelDefinition::parseJson(const nlohmann::json& json)
{
    const GameData* defaults = GameData::getInstance();
    // These four must be set before the reads: an optional key that the file lacks leaves its
    // field alone, so the default stands.
    firstCoinPosition = defaults->defaultFirstCoinPosition;
    coinSpawnDistance = defaults->defaultCoinSpawnDistance;
    backwallDistance = defaults->defaultBackwallDistance;
    backwallStartDistance = defaults->defaultBackwallStartDistance;

    const JsonParser parser("Level", json);
    readSummary(parser);
    readCourse(parser);
    // Has to follow readSummary, because it registers the unlock requirements under the id read
    // there.
    readProgression(parser);
    parser.get("checkpointDistance", checkpointDistance, kOptional);
    parser.get("gfxDefinitionFile", gfxDefinitionFile);
}

void LevelDefinition::readSummary(const JsonParser& parser)
{
    parser.get("id", id);
    parser.get("buttonId", buttonId);
    parser.get("title", title);
    parser.get("levelType", levelType, getLevelType, kOptional);
    parser.get("levelDifficulty", levelDifficulty, getLevelDifficulty, kOptional);
    parser.get("levelDistance", levelDistance, kOptional);
    parser.get("lapDistance", lapDistance, kOptional);
    parser.get("referenceQualifyTime", referenceQualifyTime, kOptional);
    if (const nlohmann::json* ground = parser.find("algorithm")) {
        // The old algorithm is retired rather than destroyed, since a running race may still point
        // to it.
        algorithms.retireAll();
        algorithm = algorithms.emplace(*ground);
    }
    parser.get("description", description);
    parser.get("unlocks", unlocks, kOptional);
    parser.get("logo", logo);
}

void LevelDefinition::readCourse(const JsonParser& parser)
{
    parser.get("gravity", gravity);
    parser.get("friction", friction, kOptional);
    parser.get("coinMultiplier", coinMultiplier);
    parser.get("firstCoinPosition", firstCoinPosition, kOptional);
    parser.get("coinSpawnDistance", coinSpawnDistance, kOptional);
    parser.get("coinHeightOffset", coinHeightOffset, kOptional);
    parser.get("fuelDensity", fuelDensity, kOptional);
    parser.get("fuelDensityIncrease", fuelDensityIncrease, kOptional);
    parser.get("backwallDistance", backwallDistance, kOptional);
    parser.get("backwallStartDistance", backwallStartDistance, kOptional);
    parser.get("blockRandomSeed", blockRandomSeed);
    parser.get("propMasterSeed", propMasterSeed, kOptional);
    if (std::string scene; parser.getFile("jsonBlockFile", scene, kOptional)) {
        // An empty name stays empty instead of becoming the bare folder path, so that "no scene"
        // can still be told by empty().
        jsonBlockFile = scene.empty() ? scene : kLevelsFolder + scene;
    }
    parser.get("fixedBlockOrder", fixedBlockOrder, kOptional);
    parser.get("blocks", blocks);
    parser.get("rubeBlockOrder", rubeBlockOrder, kOptional);
}

void LevelDefinition::readProgression(const JsonParser& parser)
{
    if (parser.get("unlockRequirements", unlockRequirements, kOptional))
        UnlockablesManager::getInstance()->registerUnlockable(id, *unlockRequirements);
    parser.get("starCriteria", starCriteria, kOptional);
    parser.get("levelTier", levelTier);
}

std::string LevelDefinition::getId(int index, GameMode mode) const
{
    // With id "daily" and index 3 this gives "daily_3_race" or "daily_3_qualify". LevelManager
    // searches for the word "qualify" and for the plain id inside such ids, so the format must
    // keep both.
    if (levelType != LevelType::DailyRace || index < 0) {
        return id;
    }
    return id + Utils::makeShortString(mode == GameMode::Default ? "_%d_race" : "_%d_qualify", index);
}

std::string LevelDefinition::getLocalizedTitle() const
{
    return localized(title);
}

std::string LevelDefinition::getLocalizedDescription() const
{
    return localized(description);
}

int LevelDefinition::getStarCount(float result) const
{
    // A short level counts times, where less is better, and a distance level counts metres; other
    // types earn no stars. Criteria 30, 40 and 50 with a result of 38 give two stars on a short
    // level and one on a distance level.
    const auto isMet = [&](float criterion) {
        return (levelType == LevelType::FixedShort && result <= criterion) ||
               (levelType == LevelType::Distance && result >= criterion);
    };
    return static_cast<int>(std::ranges::count_if(starCriteria, isMet));
}

// Not to be called while the level manager is being built, as its constructor loads the levels and
// getInstance would be entered again.
LevelGfxDefinition* LevelDefinition::getGfxDefinition() const
{
    return LevelManager::getInstance()->getLevelGfxDefinition(gfxDefinitionFile);
}

float LevelDefinition::getTerrainHeight(float x, engine::Vec2 origin) const
{
    return algorithm ? algorithm->getHeight(x, origin) : 0;
}

void LevelDefinition::setDailySeed(int seed)
{
    // A positive forceDailySeed in the game data overrides the seed of the day.
    const int forced = GameData::getInstance()->forceDailySeed;
    if (algorithm) {
        algorithm->setDailySeed(forced > 0 ? forced : seed);
    }
}
