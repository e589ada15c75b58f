#pragma once

#include "content/GameEnums.h"
#include "content/RecordList.h"
#include "content/graphics/FenceDefinition.h"
#include "content/graphics/FinishLineDefinition.h"
#include "content/graphics/GameModeMusicDefinition.h"
#include "content/graphics/IslandDefinition.h"
#include "content/graphics/JointMaterial.h"
#include "content/graphics/LayerDefinition.h"
#include "content/graphics/LevelTheme.h"
#include "content/graphics/LiquidDefinition.h"
#include "content/graphics/PropGroup.h"
#include "content/graphics/WallDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <unordered_map>

// One graphics file of json/levels/: all that levels of one look share.
class LevelGfxDefinition {
public:
    explicit LevelGfxDefinition(const nlohmann::json& json);

    // Both may run during a race: the listed records that they replace live as long as this definition.
    void parseJson(const nlohmann::json& json);
    void reloadGfxDefinition();

    // Picks a track for the player in that position. False, with `out` unchanged, when there is none.
    bool getMusic(std::string& out, GameMode mode, GameState state, int position) const;

    std::string fileName;
    FinishLineDefinition finishLine;
    RecordList<LevelTheme> themes;
    RecordList<LayerDefinition> backgroundLayers;
    RecordList<LayerDefinition> foregroundLayers;
    RecordList<PropGroup> propGroups;
    RecordList<FenceDefinition> fences;
    std::unordered_map<std::string, LiquidDefinition> liquids;
    std::unordered_map<std::string, WallDefinition> walls;
    std::unordered_map<std::string, IslandDefinition> islands;
    std::map<std::string, JointMaterial> jointMaterials;
    std::unordered_map<std::string, GameModeMusicDefinition> music; // by the name of a GameMode
};
