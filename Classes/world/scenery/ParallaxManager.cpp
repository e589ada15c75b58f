/*
 * Turns the level's background layers into sprites and shifts these against the camera. The
 * constructor picks a builder by layer type; heights, sizes and speeds come from one generator
 * seeded with 0, so the order of the draws shapes the result. updatePosition places the node, and
 * update then passes the move since lastPosition to scroll, which slides a looping layer's
 * texture, or to drift, which moves scattered copies. A gradient becomes a Sky child that update
 * leaves alone.
 */
#include "world/scenery/ParallaxManager.h"

#include "content/graphics/LayerDefinition.h"
#include "core/AssetQuality.h"
#include "world/CameraMasks.h"
#include "world/scenery/Sky.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr float kPointsPerBaseSpeed = 10;
constexpr int kMostCopies = 256;

// Such a layer keeps its place, and moves its picture up and down inside itself instead.
bool scrollsInside(const LayerDefinition& definition)
{
    return definition.innerScale < 0.99f;
}

} // namespace

ParallaxManager* ParallaxManager::create(Size viewSize, const Layers& layers)
{
    return make<ParallaxManager>(viewSize, layers);
}

ParallaxManager::ParallaxManager(Size viewSize, const Layers& layers) : viewSize(viewSize)
{
    for (const LayerDefinition* definition : layers) {
        // Height and speeds are drawn before the type is looked at, so even a gradient, which uses
        // neither, takes its draws. Skipping them there would change all later layers.
        const float y = varied(definition->yOffset, definition->yOffsetVar) * viewSize.height;
        const Speeds speeds = drawSpeeds(*definition);
        if (definition->type == LayerType::Gradient)
            addGradient(*definition);
        else if (definition->type == LayerType::Looping)
            addLooping(*definition, y, speeds, definition == layers.front());
        else if (definition->type == LayerType::Parallax && currentAssetQuality != 0)
            addScattered(*definition, y, speeds);
    }
    scheduleUpdate();
}

float ParallaxManager::varied(float value, float variation)
{
    return value + variation * random(-1.0f, 1.0f);
}

ParallaxManager::Speeds ParallaxManager::drawSpeeds(const LayerDefinition& definition)
{
    // Braces fix the order of the draws.
    const auto draw = [this](Vec2 value, Vec2 variation) {
        return Vec2{varied(value.x, variation.x), varied(value.y, variation.y)};
    };
    return {draw(definition.baseSpeed, definition.baseSpeedVar), draw(definition.speed, definition.speedVar)};
}

void ParallaxManager::addGradient(const LayerDefinition& definition)
{
    Sky* sky = Sky::create(viewSize, {1, 1});
    // With speed 0 the gradient's centre lies at 1, and its reach in points is huge beside that,
    // so the clamp in Sky gives 0.95 at the bottom and 0.05 at the top.
    sky->addLayer(definition.texture, {.z = 1, .scale = 1.001f, .gradient = true});
    // The depth axis is tilted, so any depth would shift the sky off the view's edge.
    sky->setPosition3D({viewSize.center(), -1});
    addChild(sky, definition.zOrder);
}

void ParallaxManager::addLooping(const LayerDefinition& definition, float y, const Speeds& speeds, bool isBackmost)
{
    Texture* texture = loadTiledTexture(definition.texture, Wrap::Repeat, Wrap::Clamp);
    // A height of 0 would also end in a division by zero in the aspect ratio below.
    if (!texture || definition.sizeY <= 0)
        return;
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The sprite spans the view's width and the share sizeY of its height. A 256 x 256 texture in
    // a 1024 x 512 view with sizeY 0.5 is stretched by (4, 1); the ratio 4 makes scroll show four
    // repeats across, which undoes the distortion.
    const Vec2 stretch = viewSize.toVec() * Vec2(1, definition.sizeY) / sprite->getContentSize().toVec();
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(stretch.x, stretch.y);
    if (isBackmost)
        sprite->setBlend(Blend::Off);

    LayerSprite entry{&definition, sprite, speeds, stretch.x / stretch.y};
    if (scrollsInside(definition))
        entry.textureOffset.y = y / stretch.y;
    else
        sprite->setPositionY(y);
    // A step of no length sets the first texture coordinates, before the entry is copied into the
    // list.
    scroll(entry, {}, 0);
    addLayerSprite(entry);
}

void ParallaxManager::addScattered(const LayerDefinition& definition, float y, const Speeds& speeds)
{
    const int count = std::min(definition.count, kMostCopies);
    for (int k = 0; k < count; ++k) {
        // One draw serves both axes, so width and height vary together.
        const Vec2 size = definition.scale + definition.scaleVar * random(-1.0f, 1.0f);
        Sprite* sprite = Sprite::create(definition.texture);
        if (!sprite)
            return;
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setScale(size.x, size.y);
        // Spreads the copies over two view widths, starting half a width left of the view. Three
        // copies in a view 800 wide stand at 0, 400 and 800.
        sprite->setPosition(-viewSize.width / 2 + (k + 1) * 2 * viewSize.width / (count + 1), y);
        sprite->setFlippedX(definition.randomHorizontalFlip && lrand48() % 2 == 0);
        addLayerSprite({&definition, sprite, speeds});
    }
}

// The entry keeps a plain pointer to its definition, so the level's layers must outlive this node.
void ParallaxManager::addLayerSprite(const LayerSprite& entry)
{
    entry.sprite->setColor(entry.definition->color);
    entry.sprite->setOpacity(entry.definition->opacity);
    addChild(entry.sprite, entry.definition->zOrder);
    entries.push_back(entry);
}

void ParallaxManager::updatePosition(Vec2 position, float zoom)
{
    setPosition(position);
    setScale(zoom * kWorldUnitsPerPoint);
}

void ParallaxManager::update(float dt)
{
    if (frozen)
        return;
    // A frozen update returns before this, so lastPosition stands still meanwhile. The first
    // update afterwards sees the whole move at once, unless setLastPosition is called first.
    const Vec2 cameraMove = getPosition() - std::exchange(lastPosition, getPosition());
    for (LayerSprite& entry : entries) {
        if (entry.definition->type == LayerType::Looping)
            scroll(entry, cameraMove, dt);
        else if (entry.active)
            drift(entry, cameraMove, dt);
    }
}

void ParallaxManager::scroll(LayerSprite& entry, Vec2 cameraMove, float dt)
{
    Sprite& sprite = *entry.sprite;
    const Vec2 byCamera = cameraMove * entry.speeds.camera;
    const Vec2 byItself = entry.speeds.base * kPointsPerBaseSpeed * dt;
    Rect shown = sprite.getTextureRect();
    // Wrapping by one picture width can't be seen on a repeating texture and keeps the offset
    // small: 250 + 10 in a width of 256 becomes 4.
    entry.textureOffset.x = glm::mod(entry.textureOffset.x + byItself.x + byCamera.x, shown.width);
    shown.x += entry.textureOffset.x;
    shown.width *= entry.aspectRatio;
    // An innerScale below 1 shows more than the picture's own size: at 0.8, a height of 100 gets
    // 10 more on both sides.
    const Vec2 margin = shown.size().toVec() * (1 - entry.definition->innerScale) / 2.0f;
    shown = Rect::between(shown.origin() - margin, shown.origin() + shown.size().toVec() + margin);

    if (scrollsInside(*entry.definition)) {
        entry.textureOffset.y += byItself.y - byCamera.y;
        shown.y += entry.textureOffset.y / sprite.getScaleY();
    } else {
        sprite.setPositionY(sprite.getPositionY() - byCamera.y - byItself.y);
    }
    sprite.setTextureCoordinates(shown);
}

// What leaves on the left comes back on the right, at a new height and speed.
void ParallaxManager::drift(LayerSprite& entry, Vec2 cameraMove, float dt)
{
    Sprite& sprite = *entry.sprite;
    const LayerDefinition& definition = *entry.definition;
    sprite.setPosition(sprite.getPosition() - cameraMove * entry.speeds.camera -
                       entry.speeds.base * kPointsPerBaseSpeed * dt);
    // The anchor is at the left edge, so x plus the scaled width is the right edge.
    const float rightEdge = sprite.getPositionX() + sprite.getScaleX() * sprite.getContentSize().width;
    if (rightEdge >= 0)
        return;
    // After a one-shot copy has left once, update passes over it.
    entry.active = !definition.oneShot;
    sprite.setPosition(rightEdge + viewSize.width, varied(definition.yOffset, definition.yOffsetVar) * viewSize.height);
    // The skipped step belongs to the sequence: without it the speeds drawn next, and the later
    // draws, would differ.
    random.discard(1);
    entry.speeds = drawSpeeds(definition);
}
