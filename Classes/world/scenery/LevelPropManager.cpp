#include "world/scenery/LevelPropManager.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "core/AssetQuality.h"
#include "engine/scene/Armature.h"
#include "world/CameraMasks.h"
#include "world/GameContentNode.h"
#include "world/RaceLayer.h"
#include "world/SceneSprite.h"
#include "world/scenery/Fence.h"
#include "world/terrain/LevelBlock.h"

#include <algorithm>

using namespace engine;

namespace {

// Whatever a graphics file says, each round moves a group on, and a chunk has an end.
constexpr float kSmallestAdvance = 0.1f;
constexpr int kLargestChunk = 256;
constexpr float kGroundProbeStep = 0.5f;
// From this z offset on, a prop stands in front of everything and needs no depth test.
constexpr float kForegroundZOffset = 0.5f;

Node* createAnimation(const std::string& path, bool inDepth)
{
    Armature* armature = Armature::create(path.substr(path.rfind('/') + 1));
    if (!armature)
        return nullptr;
    // So that copies do not move in step. Not the group's generator, which decides what must repeat.
    static Utils::Random random;
    armature->play(0);
    armature->seek(random(0, std::max(armature->getFrameCount() - 2, 0)));
    armature->setDrawnIn3D(inDepth);
    return armature;
}

// Null when its picture is missing.
Node* createPropNode(const Prop& prop)
{
    const bool inDepth = prop.zOffset < kForegroundZOffset;
    Node* node = !prop.animation.empty() ? createAnimation(prop.animation, inDepth)
                 : inDepth               ? DepthSprite::create(prop.texture)
                                         : Sprite::create(prop.texture);
    if (!node || node->getContentSize().height <= 0)
        return nullptr;
    node->setOpacity(prop.opacity);
    node->setColor(prop.color);
    node->setAnchorPoint(prop.anchor);
    node->setCameraMask(kWorldCameraMask);
    return node;
}

float lowestGround(const LevelBlock& block, float from, float to)
{
    float lowest = block.getHeightAt(to);
    const float probes = std::min(to - from, block.getWidth()) / kGroundProbeStep;
    for (int i = 0; i < probes; ++i)
        lowest = std::min(lowest, block.getHeightAt(from + i * kGroundProbeStep));
    return lowest;
}

} // namespace

LevelPropManager::LevelPropManager(const LevelDefinition& level, RaceLayer& layer) : level(level), layer(layer)
{
    reset();
    for (const PropGroupInstance& instance : instances) {
        for (const Prop* prop : instance.group->props) {
            if (!prop->animation.empty())
                Armature::load(prop->animation + ".ExportJson");
        }
    }
}

void LevelPropManager::reset()
{
    instances.clear();
    for (const PropGroup* group : level.getGfxDefinition()->propGroups)
        instances.push_back({group, 0, Utils::Random(static_cast<unsigned>(group->randomSeed) + level.propMasterSeed)});
}

void LevelPropManager::createProps(const BlockDefinition* previous, const BlockDefinition* definition,
                                   const BlockDefinition* next, LevelBlock* block)
{
    if (currentAssetQuality <= 0)
        return;
    for (PropGroupInstance& instance : instances) {
        if (instance.group->isPropAllowed(*definition, *block->getTheme()))
            layGroup(instance, *block);
        else
            instance.nextX += block->getWidth();
    }
    layFences(previous, *definition, next, *block);
}

void LevelPropManager::layGroup(PropGroupInstance& instance, LevelBlock& block)
{
    const float endX = block.getEndPos().x;
    while (instance.nextX < endX) {
        const float dueX = instance.nextX;
        if (!instance.group->chunkMode)
            createProp(instance, dueX, block);
        else if (!layChunk(instance, block))
            return;
        // A prop that was pulled back from the block's end is its last, however small the spacing.
        const float floorX = !instance.group->chunkMode && instance.nextX < dueX ? endX : dueX + kSmallestAdvance;
        instance.nextX = std::max(floorX, instance.nextX + instance.group->getVariedDistance(&instance.random));
    }
}

bool LevelPropManager::layChunk(PropGroupInstance& instance, LevelBlock& block)
{
    const int count = std::min(instance.group->getVariedChunkCount(&instance.random), kLargestChunk);
    for (int i = 0; i < count; ++i) {
        const bool placed = createProp(instance, instance.nextX, block);
        instance.nextX += std::max(instance.group->getVariedChunkDistance(&instance.random), 0.0f);
        if (!placed)
            return false;
    }
    return true;
}

bool LevelPropManager::createProp(PropGroupInstance& instance, float x, LevelBlock& block)
{
    const Prop* prop = instance.group->getRandomProp(&instance.random, x);
    Node* node = prop ? createPropNode(*prop) : nullptr;
    if (!node)
        return false;
    const float lift = prop->yOffset + prop->yOffsetVar * instance.random(-1.0f, 1.0f);
    const Vec2 scale = (prop->scale + instance.random(-1.0f, 1.0f) * prop->scaleVar) / node->getContentSize().height;
    const float half = scale.x * node->getContentSize().width / 2;
    const float lastX = block.getEndPos().x - half;
    if (instance.group->chunkMode && x > lastX)
        return false;
    x = x > lastX ? lastX : std::max(x, block.getStartPos().x + half);

    // Behind the road, the ground falls away.
    const float surfaceDepth = block.getTheme()->surfaceDepth;
    const float z = prop->zOffset * surfaceDepth;
    const float drop = std::min(z + surfaceDepth, 0.0f) * GameContentNode::getGlobalZAxis().y;
    const float ground = prop->underground ? lowestGround(block, x - half, x + half) : block.getHeightAt(x, z);
    node->setPosition3D({x, ground + lift + drop, z});
    node->setScale(scale.x, scale.y);
    if (prop->rotate)
        node->setRotation(block.getAngleAt(x) * kDegreesPerRadian);

    layer.addContent(node, prop->zOrder);
    placedNodes[&block].emplace_back(node);
    instance.nextX = x;
    return true;
}

void LevelPropManager::layFences(const BlockDefinition* previous, const BlockDefinition& definition,
                                 const BlockDefinition* next, LevelBlock& block)
{
    for (const FenceDefinition* kind : level.getGfxDefinition()->fences) {
        const auto runsOn = [&disabled = kind->disabledBlocks](const BlockDefinition* other) {
            return other && std::ranges::find(disabled, other->id) == disabled.end();
        };
        if (Fence* fence =
                runsOn(&definition) ? Fence::create(kind, &block, !runsOn(previous), !runsOn(next)) : nullptr) {
            fence->setCameraMask(kWorldCameraMask);
            layer.addContent(fence, kind->zOrder);
            block.addObject(fence);
        }
    }
}

void LevelPropManager::addCustomProps(LevelBlock* block, const TerrainBlockBody* body)
{
    for (const rube::Image& image : body->images) {
        if (Sprite* sprite = createSceneSprite(image)) {
            sprite->setPosition(toVec2(block->getStartPos() + image.center));
            block->addChild(sprite);
        }
    }
}

void LevelPropManager::deleteProps(LevelBlock* block)
{
    for (Node* prop : placedNodes[block])
        prop->removeFromParent();
    placedNodes.erase(block);
}
