/*
 * Keeps the list of worlds read from JSON and searches it by world id, level id or the player's
 * stars. The singleton loads itself on first use through reload, which clears the list and parses
 * the file again. Searches by level see nothing in freshly read worlds, as those have no levels
 * attached yet.
 */
#include "content/levels/WorldManager.h"

#include "content/CareerAnswers.h"
#include "content/RecordListJson.h"
#include "content/levels/LevelDefinition.h"
#include "core/json/JsonParser.h"
#include "engine/io/Log.h"

#include <algorithm>

WorldManager* WorldManager::getInstance()
{
    static WorldManager instance;
    return &instance;
}

WorldManager::WorldManager()
{
    reload();
}

void WorldManager::reload()
{
    cleanup();
    init(getJsonString("json/worlds.json", false));
}

void WorldManager::init(const std::string& text)
{
    const nlohmann::json json = parseJsonString(text);
    // init can be called without cleanup, so the present worlds are retired before new ones are
    // read.
    worlds.retireAll();
    JsonParser("WorldManager", json).get("worlds", worlds);
}

void WorldManager::cleanup()
{
    worlds.clear();
}

WorldDefinition* WorldManager::getDefinition(const std::string& id) const
{
    return worlds.find([&](const auto* world) { return world->id == id; });
}

WorldDefinition* WorldManager::getDefinitionByLevelId(const std::string& levelId) const
{
    WorldDefinition* holder = worlds.find([&](const auto* world) { return world->getLevelById(levelId) != nullptr; });
    if (!holder) {
        engine::log("WARNING: world not found with levelId %s", levelId.c_str());
    }
    return holder;
}

std::vector<WorldDefinition*> WorldManager::getUnlockedWorlds() const
{
    std::vector<WorldDefinition*> unlocked;
    for (WorldDefinition* world : worlds) {
        const auto opensWorld = [&](const LevelDefinition* level) {
            // While unlocked is empty, a level is enough; after that one needs stars. If
            // starsForLevel is unset, only the first world with levels is returned.
            return unlocked.empty() || (careerAnswers.starsForLevel && careerAnswers.starsForLevel(level->id) > 0);
        };
        if (std::ranges::any_of(world->levelDefinitions, opensWorld)) {
            unlocked.push_back(world);
        }
    }
    return unlocked;
}
