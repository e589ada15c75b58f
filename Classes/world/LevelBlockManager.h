#pragma once

#include "world/terrain/TerrainBlock.h"

#include <memory>
#include <vector>

class LevelDefinition;
class RaceLayer;
struct TerrainBlockBody;

// One component of the course: a kind of block, laid at a place.
struct BlockInfo {
    BlockDefinition* definition = nullptr;
    b2Vec2 start{0, 0};
    float length = 0;
};

// Lays a level's ground ahead of the camera, and drops it far behind.
class LevelBlockManager {
public:
    using Blocks = std::vector<engine::Handle<TerrainBlock>>;

    // With the ground around the start already laid. The blocks become children of the parent.
    static std::unique_ptr<LevelBlockManager> create(Level* level, engine::Node* parent, RaceLayer* layer);
    LevelBlockManager(Level* level, engine::Node* parent, RaceLayer* layer);

    void updateComponent();
    void addNewComponent(float x);
    void removeBlocksFromBehind(float x);

    // Lengthens an algorithm block until it ends on gentle ground.
    static float getSlopeLimitedBlockLength(float x, float length, const Level& level, const BlockDefinition& block);

    // In order of x.
    const Blocks& getBlocks() const { return blocks; }
    // The first live block that does not end before x, or null.
    TerrainBlock* getBlockAt(float x) const;
    // Of any component laid so far; null when none covers x.
    const BlockInfo* getBlockInfoAtPos(float x) const;

private:
    using NewBlocks = std::vector<TerrainBlock*>;

    NewBlocks layHandMade(TerrainBlock::Setup setup, const TerrainBlockBody& body);
    void furnish(TerrainBlock& block, const TerrainBlockBody& body);
    TerrainBlock* laySampled(TerrainBlock::Setup setup, bool cave);
    void addBridge(TerrainBlock& block, const BlockDefinition& definition, float rise, bool cave);
    void putInPlace(TerrainBlock& block, const BlockInfo& info);

    Level* level;
    engine::Node* parent;
    RaceLayer* layer;
    int componentIndex = 0;
    float laidUpToX = 0;
    std::vector<BlockInfo> blockInfos;
    Blocks blocks;
};
