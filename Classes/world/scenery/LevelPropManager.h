#pragma once

#include "core/Utils.h"
#include "engine/scene/Node.h"

#include <map>
#include <vector>

class BlockDefinition;
class LevelBlock;
class LevelDefinition;
class RaceLayer;
struct PropGroup;
struct TerrainBlockBody;

// Stands plants, rocks and fences on each block as it is laid. Each group of props has its own seeded generator, so a
// level always looks the same.
class LevelPropManager {
public:
    LevelPropManager(const LevelDefinition& level, RaceLayer& layer);

    // The neighbouring kinds may be null. A device of the lowest quality gets nothing.
    void createProps(const BlockDefinition* previous, const BlockDefinition* definition, const BlockDefinition* next,
                     LevelBlock* block);
    // The pictures that a hand-made block brings along.
    void addCustomProps(LevelBlock* block, const TerrainBlockBody* body);
    void deleteProps(LevelBlock* block);
    // Every group starts over from x = 0 with its first draw.
    void reset();

private:
    struct PropGroupInstance {
        const PropGroup* group;
        float nextX = 0;
        Utils::Random random;
    };

    void layGroup(PropGroupInstance& instance, LevelBlock& block);
    bool layChunk(PropGroupInstance& instance, LevelBlock& block);
    bool createProp(PropGroupInstance& instance, float x, LevelBlock& block);
    void layFences(const BlockDefinition* previous, const BlockDefinition& definition, const BlockDefinition* next,
                   LevelBlock& block);

    const LevelDefinition& level;
    RaceLayer& layer;
    std::vector<PropGroupInstance> instances;
    std::map<const LevelBlock*, std::vector<engine::Handle<engine::Node>>> placedNodes;
};
