/*
 * Streams the ground past the camera, one component at a time. updateComponent() adds components
 * until the ground reaches far enough ahead, then drops the blocks that ended far enough behind.
 * addNewComponent() asks the level for a definition, settles start and length, lays either a
 * hand-made body or a single sampled block, and then gives the blocks their props and their place
 * in the scene. laidUpToX and componentIndex say where and which the next component is, so they
 * move on only when the current one is done. Dropped blocks leave the list of live blocks, but
 * their BlockInfo stays.
 */
#include "world/LevelBlockManager.h"

#include "content/GameData.h"
#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "world/CameraMasks.h"
#include "world/Level.h"
#include "world/RaceLayer.h"
#include "world/areas/SensorArea.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/scenery/LevelPropManager.h"
#include "world/terrain/Bridge.h"
#include "world/terrain/Island.h"
#include "world/terrain/TerrainBlockProvider.h"

#include <algorithm>

namespace {

constexpr float kCourseStartX = -50;
// Has to stay above the lead of 50 at which Level puts up the finish line, or that line could come
// before its ground.
constexpr float kLayAheadDistance = 60;
// Measured from a block's end, so a long block stays while its end is still near.
constexpr float kDropBehindDistance = 70;
// Whatever a level file says, each component moves the course on, and fits in memory.
constexpr float kShortestBlock = 1;
constexpr float kLongestBlock = 10000;
// Beyond this a float no longer resolves a block's vertices.
constexpr float kFarthestX = 1e6f;

// A slope is the rise over this step, so a maxSlope of 0.5 allows one unit up for each unit along.
constexpr float kSlopeProbeStep = 0.5f;
constexpr float kRoofHeight = 8;
constexpr float kPlankThickness = 0.3f;
constexpr int kGroundZOrder = 1;

// Keeps one bad number from the level's data out of the positions, where it would carry over into
// the blocks that follow.
float usableOrZero(float value)
{
    return engine::isUsable(value) ? value : 0;
}

// Reads through the terrain offset of this moment, so the same x can give another height after
// skipTerrain().
float terrainHeightAt(const Level& level, float x)
{
    return usableOrZero(level.getDefinition()->getTerrainHeight(x, level.getTerrainOffset()));
}

// Null for the other block types, and for a hand-made one whose body is not found;
// addNewComponent() then lays sampled ground.
const TerrainBlockBody* bodyOf(const BlockDefinition& definition)
{
    return definition.type == BlockType::Json ? TerrainBlockProvider::getInstance()->getBody(definition.id) : nullptr;
}

} // namespace

std::unique_ptr<LevelBlockManager> LevelBlockManager::create(Level* level, engine::Node* parent, RaceLayer* layer)
{
    auto manager = std::make_unique<LevelBlockManager>(level, parent, layer);
    // The first component is added by hand because laidUpToX starts at 0, and the ground has to
    // begin behind the start.
    manager->addNewComponent(kCourseStartX);
    manager->updateComponent();
    return manager;
}

LevelBlockManager::LevelBlockManager(Level* level, engine::Node* parent, RaceLayer* layer)
    : level(level), parent(parent), layer(layer)
{}

void LevelBlockManager::updateComponent()
{
    const float cameraX = layer->getCameraCenter().x;
    // Written as a negation so that a NaN also stops here. For a camera at infinity the loop below
    // would never end.
    if (!(cameraX < kFarthestX))
        return;
    while (cameraX + kLayAheadDistance > laidUpToX)
        addNewComponent(laidUpToX);
    removeBlocksFromBehind(cameraX);
}

// With x at 200, a block that ends at 129 goes and one that ends at 130 stays. The objects and
// props are removed first, while the handle in the list still keeps the block alive.
void LevelBlockManager::removeBlocksFromBehind(float x)
{
    for (std::size_t i = 0; i < blocks.size();) {
        TerrainBlock* block = blocks[i];
        if (x - block->getEndPos().x <= kDropBehindDistance) {
            ++i;
            continue;
        }
        block->removeAllObjects();
        level->getPropManager().deleteProps(block);
        block->removeFromParent();
        blocks.erase(blocks.begin() + i);
        // The next block has moved into slot i, so i does not advance. Its previous pointer still
        // names the dropped block and has to be set anew, to null when it is now the first.
        if (i < blocks.size())
            blocks[i]->setPrevious(i > 0 ? blocks[i - 1].get() : nullptr);
    }
}

void LevelBlockManager::addNewComponent(float x)
{
    TerrainBlock* previous = blocks.empty() ? nullptr : blocks.back().get();
    const bool cave = previous && previous->shouldNextAddCave();
    BlockDefinition* definition = level->getBlock(x, componentIndex, cave, -1);
    // A length that cannot be used becomes 0 and then 1. The slope search runs after the clamp, so
    // the final length may exceed kLongestBlock by the extra distance it allows.
    const float plannedLength =
        std::clamp(usableOrZero(definition->getLength(x, componentIndex)), kShortestBlock, kLongestBlock);
    // The height has to be read before the blocks are laid, since laying a hand-made or code block
    // shifts the terrain offset.
    const BlockInfo info{
        definition, {x, terrainHeightAt(*level, x)}, getSlopeLimitedBlockLength(x, plannedLength, *level, *definition)};
    blockInfos.push_back(info);

    const TerrainBlock::Setup setup{.level = level,
                                    .start = info.start,
                                    .width = info.length,
                                    .previous = previous,
                                    .index = componentIndex,
                                    .definition = definition};
    const TerrainBlockBody* body = bodyOf(*definition);
    const NewBlocks laid = body ? layHandMade(setup, *body) : NewBlocks{laySampled(setup, cave)};
    // By now the blocks are linked to each other and to the last block of the component before.
    for (TerrainBlock* block : laid)
        block->updateVertexBuffers();
    for (TerrainBlock* block : laid)
        putInPlace(*block, info);

    // Moved on last: the theme lookups, the areas and putInPlace() all take componentIndex as the
    // index of the component being laid.
    laidUpToX = x + info.length;
    ++componentIndex;
}

// Makes one block for each ground chain, all with the same start and size. The setup is a copy, so
// its previous pointer can step along the chains and link them in order. A body with both a cave
// and islands takes the cave theme.
LevelBlockManager::NewBlocks LevelBlockManager::layHandMade(TerrainBlock::Setup setup, const TerrainBlockBody& body)
{
    const char* kind = body.hasCave ? "cave" : body.hasIslands ? "island" : "outdoor";
    setup.theme = level->getBlockTheme(setup.start, kind, componentIndex);
    setup.size = {body.width, body.heightChange};

    NewBlocks laid;
    for (const TerrainBlockFixture& chain : body.groundChains) {
        setup.fixture = &chain;
        laid.push_back(TerrainBlock::create(setup));
        if (setup.previous)
            setup.previous->setNext(laid.back());
        setup.previous = laid.back();
    }
    furnish(*laid.front(), body);
    // Takes the hand-made stretch out of the height function's x. With a width of 40, an
    // extraWidth of 2 and index 5, the offset's x falls by 50, while its y rises by the body's
    // heightChange.
    level->skipTerrain(body.width + componentIndex * body.extraWidth, body.heightChange);
    return laid;
}

// Hangs all of the body's extras on one block, the first of the component, so they go when that
// block is dropped. Islands and areas that cannot be made are left out.
void LevelBlockManager::furnish(TerrainBlock& block, const TerrainBlockBody& body)
{
    const b2Vec2 origin = block.getStartPos();
    KRPhysicsNode::loadBlockObject(layer, level->getSimulation(), parent, &block, origin, "o_" + body.name);
    level->getPropManager().addCustomProps(&block, &body);
    for (const TerrainBlockFixture& chain : body.islandChains) {
        if (Island* island = Island::create(level->getSimulation(), &block, chain, origin))
            block.addIsland(island);
    }
    for (const AreaFixture& fixture : body.areas) {
        if (SensorArea* area = SensorArea::create(layer, fixture, origin, componentIndex)) {
            // The area is a child of the parent and not of the block, so that it has its own z
            // order; it therefore needs its own camera mask.
            area->setCameraMask(kWorldCameraMask);
            parent->addChild(area, area->getAreaZOrder());
            block.addObject(area);
        }
    }
}

TerrainBlock* LevelBlockManager::laySampled(TerrainBlock::Setup setup, bool cave)
{
    const BlockDefinition& definition = *setup.definition;
    setup.theme = level->getBlockTheme(setup.start, cave ? "cave" : "outdoor", componentIndex);
    // The height function's values are absolute.
    if (definition.type == BlockType::Algorithm)
        setup.start.y = 0;
    TerrainBlock* block = TerrainBlock::create(setup);

    if (definition.type == BlockType::Code) {
        const float rise = usableOrZero(definition.getYOffset(componentIndex));
        if (definition.isBridge())
            addBridge(*block, definition, rise, cave);
        // Only code blocks shift the offset here. Algorithm blocks are the height function itself,
        // so it simply runs on through them.
        level->skipTerrain(setup.width, rise);
    } else if (cave) {
        // Not reached for code blocks; a bridge in a cave gets its roof in addBridge().
        block->addIsland(nullptr, kRoofHeight, true);
    }
    if (setup.previous)
        setup.previous->setNext(block);
    return block;
}

void LevelBlockManager::addBridge(TerrainBlock& block, const BlockDefinition& definition, float rise, bool cave)
{
    const float length = block.getWidth();
    if (cave) {
        // The points are relative to the block. The roof is level from end to end, even where the
        // bridge below it rises.
        const TerrainBlockFixture roof{.points = {{0, 0}, {length, 0}},
                                       .islandThickness = block.getTheme()->terrainHeight};
        block.addIsland(&roof, kRoofHeight, true);
    }
    const b2Vec2 start = block.getStartPos();
    block.addChild(Bridge::create(level->getSimulation(), block.getBody(), start, start + b2Vec2(length, rise),
                                  static_cast<int>(length), kPlankThickness, &definition));
}

// Also decides the next component, since a fence has to know whether it goes on.
void LevelBlockManager::putInPlace(TerrainBlock& block, const BlockInfo& info)
{
    // The real x and cave of the earlier component are not passed, so the planner's answer for a
    // past index must not depend on them.
    const BlockDefinition* before = componentIndex > 0 ? level->getBlock(0, componentIndex - 1, false, -1) : nullptr;
    const BlockDefinition* after =
        level->getBlock(info.start.x + block.getWidth(), componentIndex + 1, block.shouldNextAddCave(), -1);
    level->getPropManager().createProps(before, info.definition, after, &block);
    block.setCameraMask(kWorldCameraMask);
    blocks.emplace_back(&block);
    parent->addChild(&block, kGroundZOrder);
}

// Tries the planned end and then points half a unit further each time, until the rise over the
// last half unit is within maxSlope. With a length of 40, a limit of 0.2 and rises of 0.5, 0.3 and
// 0.1 at the first three ends, the result is 41. When the search runs out, the planned length is
// used, not the longest one tried.
float LevelBlockManager::getSlopeLimitedBlockLength(float x, float length, const Level& level,
                                                    const BlockDefinition& block)
{
    if (block.type != BlockType::Algorithm || block.maxSlope <= 0)
        return length;
    const float endX = x + length;
    const float mostExtra = std::min(GameData::getInstance()->maxBlockExtraDistance, kLongestBlock);
    float extra = 0;
    for (; extra <= mostExtra; extra += kSlopeProbeStep) {
        const float rise =
            terrainHeightAt(level, endX + extra) - terrainHeightAt(level, endX + extra - kSlopeProbeStep);
        if (std::abs(rise) <= block.maxSlope)
            return length + extra;
    }
    engine::log("Slope limit extra distance too big (%f) at %f, giving up", extra, endX);
    return length;
}

// An x to the left of all live blocks gives the first of them; an x beyond the last end gives
// null.
TerrainBlock* LevelBlockManager::getBlockAt(float x) const
{
    const auto found =
        std::ranges::find_if(blocks, [x](const TerrainBlock* block) { return block->getEndPos().x >= x; });
    return found == blocks.end() ? nullptr : found->get();
}

// Finds the last component that starts at or before x, which works because components are recorded
// in rising x. A start belongs to its component and an end does not: where one ends and the next
// starts at 30, x 30 gives the second. The pointer goes into a vector, so it holds only until the
// next component is added.
const BlockInfo* LevelBlockManager::getBlockInfoAtPos(float x) const
{
    const auto after = std::ranges::upper_bound(blockInfos, x, {}, [](const BlockInfo& info) { return info.start.x; });
    if (after == blockInfos.begin())
        return nullptr;
    const BlockInfo& info = *(after - 1);
    return x < info.start.x + info.length ? &info : nullptr;
}
