/*
 * Answers which block and which theme a component gets, and remembers the answers by index. New
 * answers are appended, so indices must be asked for in order, from 0 and without gaps. A block is
 * sought as a checkpoint, then by rotation, fixed order, force and weighted draw, with the
 * algorithm block as the last resort. Blocks and themes draw from the same generator, so an extra
 * question of either sort changes what follows.
 */
#include "world/terrain/CoursePlanner.h"

#include "content/WeightedList.h"
#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "engine/io/Log.h"
#include "world/terrain/TerrainBlockProvider.h"

#include <algorithm>

namespace {

constexpr float kFallbackBlockLength = 50;

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

std::unique_ptr<BlockDefinition> blockFor(TerrainBlockBody& body)
{
    auto block = std::make_unique<BlockDefinition>();
    block->id = body.name;
    block->type = BlockType::Json;
    block->length = body.width;
    // A plain pointer: the body must outlive the block.
    block->body = &body;
    block->range = RampedRange(body.rangeStart, body.rangeEnd);
    block->maxCount = body.maxCount;
    return block;
}

// Writes into the level's own graphics definition, which outlasts the planner, so an id already
// listed isn't added again.
void keepBare(const std::string& blockId, LevelGfxDefinition& graphics)
{
    const auto disable = [&blockId](std::vector<std::string>& disabledBlocks) {
        if (!contains(disabledBlocks, blockId))
            disabledBlocks.push_back(blockId);
    };
    for (PropGroup* group : graphics.propGroups)
        disable(group->disabledBlocks);
    for (FenceDefinition* fence : graphics.fences)
        disable(fence->disabledBlocks);
}

// Inside a cave a hand-made block must carry the roof on; outside, it must not end one that never began.
bool fitsRoof(const BlockDefinition& block, bool cave)
{
    const TerrainBlockBody* body = block.body;
    if (!body)
        return true;
    // A body with an exit but no entry is refused outside. In a cave it needs islands and must
    // have no entry.
    return cave ? body->hasIslands && !body->hasEntry : body->hasEntry || !body->hasExit;
}

float weightAt(const LevelTheme& theme, b2Vec2 position)
{
    // A bounded x range comes first and rangeY is then ignored; without either bound the weight is
    // the same everywhere.
    if (theme.range.hasBound())
        return Utils::getRampedWeight(theme.weight, position.x, theme.range);
    return theme.rangeY.hasBound() ? Utils::getRampedWeight(theme.weight, position.y, theme.rangeY) : theme.weight;
}

} // namespace

CoursePlanner::CoursePlanner(LevelDefinition& level, unsigned seed)
    : level(level), random(seed), blocks(level.blocks.pointers()), nextCheckpointX(level.checkpointDistance)
{
    if (!level.jsonBlockFile.empty())
        addSceneBlocks();
    // If several blocks have this type, the last one wins.
    for (BlockDefinition* block : blocks) {
        if (block->type == BlockType::Algorithm)
            algorithmBlock = block;
    }
    // There must always be something to fall back on.
    if (!algorithmBlock) {
        // Owned here but not put into the list of blocks, so it can't be drawn by weight. The
        // owning pointers keep its address stable as ownBlocks grows.
        algorithmBlock = ownBlocks.emplace_back(std::make_unique<BlockDefinition>()).get();
        algorithmBlock->type = BlockType::Algorithm;
        algorithmBlock->length = kFallbackBlockLength;
    }
}

// Defined here because the header knows BlockDefinition by name alone, and deleting the owned
// blocks needs the full type.
CoursePlanner::~CoursePlanner() = default;

void CoursePlanner::addSceneBlocks()
{
    TerrainBlockProvider* provider = TerrainBlockProvider::getInstance();
    provider->loadFile(level.jsonBlockFile);
    for (const auto& body : provider->getBodies()) {
        BlockDefinition* block = ownBlocks.emplace_back(blockFor(*body)).get();
        if (body->noProps)
            keepBare(body->name, *level.getGfxDefinition());
        // Kept out of the list, so no draw, fixed order or rotation can pick it.
        if (block->id == "checkpoint")
            checkpointBlock = block;
        else
            blocks.push_back(block);
    }
}

BlockDefinition* CoursePlanner::getBlock(float x, int index, bool cave, float remaining)
{
    if (index < std::ssize(chosenBlocks))
        return chosenBlocks[index];
    BlockDefinition* block = chooseBlock(x, index, cave, remaining);
    // Counts blocks however they were chosen, so fixed and forced ones also use up maxCount and
    // lower the weight in later draws.
    ++useCounts[block];
    return chosenBlocks.emplace_back(block);
}

BlockDefinition* CoursePlanner::chooseBlock(float x, int index, bool cave, float remaining)
{
    // With a distance of 500, x = 520 gives a checkpoint and moves the next one to 1000, not 1020.
    // At x = 900 the room left becomes 100, whatever the caller passed.
    if (nextCheckpointX > 0 && checkpointBlock) {
        if (x >= nextCheckpointX) {
            nextCheckpointX += level.checkpointDistance;
            return checkpointBlock;
        }
        remaining = nextCheckpointX - x;
    }
    // Goes round the list: with three blocks, index 7 gives the second. Neither this order nor the
    // fixed one below is checked against the remaining length.
    if (level.rubeBlockOrder && !blocks.empty())
        return blocks[index % blocks.size()];
    if (BlockDefinition* fixed = findFixedBlock(index))
        return fixed;

    BlockDefinition* block = findForcedBlock(index);
    block = block ? block : drawBlock(x, cave);
    // A block that exactly fills the room is refused too. Zero or less means no limit.
    if (block && remaining > 0 && block->length >= remaining) {
        engine::log("Block %s is too long, defaulting to algorithm", block->id.c_str());
        return algorithmBlock;
    }
    return block ? block : algorithmBlock;
}

BlockDefinition* CoursePlanner::findFixedBlock(int index) const
{
    if (index >= std::ssize(level.fixedBlockOrder))
        return nullptr;
    const std::string& id = level.fixedBlockOrder[index];
    // Searched from the back, so a scene block, appended after the level's own, wins over one with
    // the same id.
    const auto found = std::ranges::find(blocks.rbegin(), blocks.rend(), id, &BlockDefinition::id);
    if (found != blocks.rend())
        return *found;
    engine::log("WARNING: Fixed block not found! (%s)", id.c_str());
    return nullptr;
}

BlockDefinition* CoursePlanner::findForcedBlock(int index) const
{
    const auto found = std::ranges::find_if(blocks, [index](BlockDefinition* block) { return block->isForced(index); });
    return found == blocks.end() ? nullptr : *found;
}

// A kind grows less likely each time it is used.
BlockDefinition* CoursePlanner::drawBlock(float x, bool cave)
{
    WeightedList<BlockDefinition*> candidates(&random);
    for (BlockDefinition* block : blocks) {
        const int uses = useCounts[block];
        // A negative maxCount means no limit. A weight of 6 counts as 6, then 3, then 2 as the
        // block is used.
        if ((block->maxCount < 0 || uses < block->maxCount) && fitsRoof(*block, cave))
            candidates.add(Utils::getRampedWeight(block->weight, x, block->range) / (uses + 1), block);
    }
    return candidates.randomPick();
}

const LevelTheme* CoursePlanner::getBlockTheme(b2Vec2 position, const std::string& kind, int index)
{
    const auto count = std::ssize(chosenThemes);
    if (index < count)
        return chosenThemes[index];
    // A new theme lasts at least two components.
    const bool justChanged = count >= 3 && chosenThemes[count - 1] != chosenThemes[count - 2];
    // After A, A, B the fourth is B again, without a draw and without a look at the kind; after A,
    // A, B, B the draw is open. With fewer than three chosen, the rule doesn't apply yet.
    const LevelTheme* theme = justChanged ? chosenThemes.back() : drawTheme(position, kind);
    return chosenThemes.emplace_back(theme);
}

const LevelTheme* CoursePlanner::drawTheme(b2Vec2 position, const std::string& kind)
{
    const RecordList<LevelTheme>& themes = level.getGfxDefinition()->themes;
    WeightedList<const LevelTheme*> candidates(&random);
    for (const LevelTheme* theme : themes) {
        if (contains(theme->blockTypes, kind))
            candidates.add(weightAt(*theme, position), theme);
    }
    if (!candidates.empty())
        return candidates.randomPick();

    // Falls back on the course's first theme, then the level's first, then an empty one. That one
    // is static, so the pointer handed out stays valid.
    engine::log("No theme found for block types '%s'. Defaulting to first theme.", kind.c_str());
    static const LevelTheme bare;
    return !chosenThemes.empty() ? chosenThemes.front() : !themes.empty() ? themes.front() : &bare;
}
