/*
 * Loads the level files that the worlds and cups name, owns the resulting definitions and finds
 * them by index, file, button or result id. Building the single instance loads everything, with
 * the worlds and the cup list read before it. Times and points go through the level's reference
 * time to the division ladder. Graphics are read lazily and kept by file name. Pointers handed out
 * hold until cleanup, while reloading a single level keeps its address.
 */
#include "content/levels/LevelManager.h"

#include "content/ContentFolders.h"
#include "content/levels/RaceEventList.h"
#include "content/levels/WorldManager.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kQualifyMark = "qualify";

std::string cutAtQualify(const std::string& id)
{
    // "daily_3_qualify" becomes "daily_3_"; without the mark, find gives npos and substr returns
    // the whole id.
    return id.substr(0, id.find(kQualifyMark));
}

void seedForToday(LevelDefinition& level)
{
    if (level.levelType == LevelType::DailyRace) {
        level.setDailySeed(Utils::getDay());
    }
}

// Five waves, of which four fade in with distance while the whole grows. Stored ghosts rely on every digit.
float countryside(float position)
{
    const float x = 10 + 1.5f * position;
    // Each wave reaches full height at its own distance: a rate of 0.00275 at x of about 364, and
    // 0.00075 at about 1333.
    const auto fadeIn = [x](float rate) { return std::clamp(rate * x, 0.0f, 1.0f); };
    const float swell = 0.35f * std::cos(x / 3 + std::sin(x / 6.56f));
    const float bumps = 0.3f * std::cos(x + std::sin(0.175f * x)) * fadeIn(0.0015f);
    const float lateHills = 2.5f * std::cos(0.11f * x + std::sin(0.0515f * x)) * fadeIn(0.00075f);
    const float earlyHills = 3.5f * std::sin(0.132f * x + std::cos(0.0151f * x)) * fadeIn(0.00275f);
    const float valleys = 2.5f * std::sin(x / 30 + std::cos(x / 64.14f)) * fadeIn(0.00175f) - 1;
    // The factor grows from about 0.5 at the start to 2 at x = 3000, which is position 1993, and
    // stays there.
    return (swell + bumps + lateHills + earlyHills + valleys) * (std::clamp(x / 2000, 0.0f, 1.5f) + 0.5f);
}

} // namespace

LevelManager* LevelManager::getInstance()
{
    static LevelManager instance;
    return &instance;
}

LevelManager::LevelManager()
{
    init();
}

// Adds to what is already loaded, so a second run needs cleanup first, as in reload.
void LevelManager::init()
{
    for (WorldDefinition* world : WorldManager::getInstance()->getDefinitions()) {
        for (const std::string& file : world->levels) {
            world->addLevel(loadLevel(file));
        }
    }
    for (const std::string& file : RaceEventList::getInstance()->levelFiles)
        loadLevel(file);
    initAlgorithms();
}

LevelDefinition* LevelManager::loadLevel(const std::string& file)
{
    LevelDefinition* level = levels.emplace(parseJsonFile(kLevelsFolder + file));
    level->fileName = file;
    // The seed goes to the algorithm that parsing has just created, so this must come after the
    // parse.
    seedForToday(*level);
    return level;
}

void LevelManager::initAlgorithms()
{
    terrainFunctions["countryside"] = countryside;
}

void LevelManager::reload()
{
    // Runs while the old levels still exist, so that whatever refers to them can be dropped before
    // cleanup destroys them.
    if (beforeReload)
        beforeReload();
    cleanup();
    init();
}

void LevelManager::cleanup()
{
    levels.clear();
    graphics.clear();
}

void LevelManager::reloadLevel(LevelDefinition* level)
{
    level->parseJson(parseJsonFile(kLevelsFolder + level->fileName));
    // The parse may have replaced the algorithm, and the new one has no daily seed yet.
    seedForToday(*level);
    level->getGfxDefinition()->reloadGfxDefinition();
}

LevelDefinition* LevelManager::getLevelDefinition(unsigned index) const
{
    // The index is unsigned, so a caller's -1 becomes a huge number and is caught here as well.
    if (index >= levels.size()) {
        reportContentError(Utils::makeString("Invalid level index: %d", static_cast<int>(index)));
        return nullptr;
    }
    return levels[index];
}

LevelDefinition* LevelManager::getLevelDefinitionByFilename(const std::string& file) const
{
    return levels.find([&](const auto* level) { return level->fileName == file; });
}

LevelDefinition* LevelManager::getLevelDefinitionById(const std::string& id) const
{
    const std::string wanted = cutAtQualify(id);
    // An exact match goes first, or "forest2" could end at a level called "forest" that was loaded
    // earlier.
    if (LevelDefinition* exact = levels.find([&](const auto* level) { return level->id == wanted; })) {
        return exact;
    }
    // For result ids of daily levels: "daily_3_race" contains "daily". The first level in load
    // order whose id occurs anywhere in the text wins, so a daily id should not contain another
    // level's id.
    return levels.find([&](const auto* level) { return wanted.find(level->id) != std::string::npos; });
}

LevelDefinition* LevelManager::getLevelDefinitionByButtonId(const std::string& id) const
{
    const std::string wanted = cutAtQualify(id);
    return levels.find([&](const auto* level) { return level->buttonId == wanted; });
}

LevelGfxDefinition* LevelManager::getLevelGfxDefinition(const std::string& file)
{
    // Creates an empty slot on first request. If reading throws, the slot stays null and the next
    // request tries again.
    std::unique_ptr<LevelGfxDefinition>& cached = graphics[file];
    if (!cached) {
        cached = std::make_unique<LevelGfxDefinition>(parseJsonFile(kLevelsFolder + file));
        cached->fileName = file;
    }
    return cached.get();
}

const LevelManager::TerrainFunction* LevelManager::getTerrainFunction(const std::string& name) const
{
    const auto found = terrainFunctions.find(name);
    return found == terrainFunctions.end() ? nullptr : &found->second;
}

GameMode LevelManager::getGameMode(const std::string& id)
{
    return id.find(kQualifyMark) == std::string::npos ? GameMode::Default : GameMode::Qualify;
}

float LevelManager::getReferenceTime(const std::string& levelId) const
{
    const LevelDefinition* level = getLevelDefinitionById(levelId);
    // With 0 for an unknown level, getPoints gives 0 and getDivision falls back to its ten-second
    // reference.
    return level ? level->referenceQualifyTime : 0;
}

DivisionInfo LevelManager::getDivision(const std::string& levelId, float time) const
{
    return DivisionLadder::getDivision(getReferenceTime(levelId), time);
}

std::shared_ptr<std::vector<DivisionInfo>> LevelManager::getDivisionLimits(const std::string& levelId) const
{
    return std::make_shared<std::vector<DivisionInfo>>(DivisionLadder::getLimits(getReferenceTime(levelId)));
}

int LevelManager::getPoints(const std::string& levelId, float time) const
{
    return DivisionLadder::getPoints(getReferenceTime(levelId), time);
}
