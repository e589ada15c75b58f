#pragma once

#include "content/RecordList.h"
#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/DivisionLadder.h"
#include "content/levels/LevelDefinition.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Every level that a world or a cup lists, their graphics, and the built-in terrain functions.
class LevelManager {
public:
    using TerrainFunction = std::function<float(float)>;

    static LevelManager* getInstance();

    // What reload clears first: the terrain scenes read for the old levels. The world fills it in at launch.
    static inline std::function<void()> beforeReload;

    void init();
    // Both end every definition handed out so far. Reload the worlds first: they point at the levels.
    void reload();
    void cleanup();
    // Reads one level and its graphics again, in place.
    void reloadLevel(LevelDefinition* level);

    // In load order: the worlds' levels, then the cups'. A file that both list is there twice.
    const RecordList<LevelDefinition>& getLevelDefinitions() const { return levels; }
    // Each gives null when there is no such level.
    LevelDefinition* getLevelDefinition(unsigned index) const;
    LevelDefinition* getLevelDefinitionByFilename(const std::string& file) const;
    // Also finds a daily level by the ids under which its results are kept.
    LevelDefinition* getLevelDefinitionById(const std::string& id) const;
    LevelDefinition* getLevelDefinitionByButtonId(const std::string& id) const;

    // Read on first request, and shared by all levels that name the file.
    LevelGfxDefinition* getLevelGfxDefinition(const std::string& file);
    // Null for an unknown name.
    const TerrainFunction* getTerrainFunction(const std::string& name) const;

    static GameMode getGameMode(const std::string& id);
    DivisionInfo getDivision(const std::string& levelId, float time) const;
    std::shared_ptr<std::vector<DivisionInfo>> getDivisionLimits(const std::string& levelId) const;
    int getPoints(const std::string& levelId, float time) const;

private:
    LevelManager();

    LevelDefinition* loadLevel(const std::string& file);
    void initAlgorithms();
    float getReferenceTime(const std::string& levelId) const;

    std::map<std::string, TerrainFunction> terrainFunctions;
    RecordList<LevelDefinition> levels;
    std::unordered_map<std::string, std::unique_ptr<LevelGfxDefinition>> graphics;
};
