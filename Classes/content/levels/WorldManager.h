#pragma once

#include "content/RecordList.h"
#include "content/levels/WorldDefinition.h"

#include <string>
#include <vector>

// The worlds of json/worlds.json. They hold their levels once the level manager has loaded.
class WorldManager {
public:
    static WorldManager* getInstance();

    void init(const std::string& text);
    // Both end every world handed out so far. Follow a reload with the level manager's.
    void reload();
    void cleanup();

    // In file order.
    const RecordList<WorldDefinition>& getDefinitions() const { return worlds; }
    // Null when there is no such world.
    WorldDefinition* getDefinition(const std::string& id) const;
    WorldDefinition* getDefinitionByLevelId(const std::string& levelId) const;
    // The first world that has a level, and those in which the player has stars. Owning a world is another matter.
    std::vector<WorldDefinition*> getUnlockedWorlds() const;

private:
    WorldManager();

    RecordList<WorldDefinition> worlds;
};
