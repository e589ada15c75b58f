/*
 * Couples a dynamic body to a sprite and turns it towards a target angle by a limited amount per
 * step. Both constructors make the body first, then the fixture and the sprite, and addSprite
 * comes after these because it scales the picture and registers it with the simulation. onSimulate
 * takes the target from the velocity or uses the one set, and setRotation applies the turn and
 * mirrors the sprite.
 */
#include "world/objects/SpriteObject.h"

#include "content/objects/ComponentDefinition.h"
#include "content/objects/ObjectDefinition.h"
#include "engine/actions/Actions.h"
#include "engine/physics/Box2DMath.h"
#include "engine/render/FrameAnimation.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"
#include "world/physics/PhysicsSimulation.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

using namespace engine;

namespace {

constexpr float kLargestTurnPerStep = 0.08726646f; // 5 degrees
constexpr int kAnimationTag = 1;

// Brings an angle into the range from -pi to pi: 350 degrees becomes -10, so a turn goes the short
// way round.
float wrapped(float angle)
{
    return std::atan2(std::sin(angle), std::cos(angle));
}

} // namespace

SpriteObject::SpriteObject(RaceLayer* layer, Type type, const Placement& placement, const std::string& spriteName,
                           b2Vec2 size)
    : PhysicsObject(layer->getSimulation(), type, false)
{
    createBody(true, placement.position, placement.angle, 0, false);
    createFixture(Shape::Circle, size, 1, 0, categoryOf(type), maskOf(type), false, b2Vec2_zero);
    createSprite(spriteName);
    addSprite(*layer, placement, size);
}

SpriteObject::SpriteObject(RaceLayer* layer, Type type, const Placement& placement, const ObjectDefinition& definition,
                           float scale)
    : PhysicsObject(layer->getSimulation(), type, false), flippedAtRest(definition.verticalFlip)
{
    const b2Vec2 size = toB2(definition.size * scale);
    createBody(true, placement.position, placement.angle, definition.gravity, false);
    // The collider scales apart from the picture: a size of 2 at a scale of 1.5 draws 3 wide, and
    // a colliderScale of 0.8 makes the collider 2.4.
    createFixture(definition.shape, definition.colliderScale * size, definition.density, definition.restitution,
                  categoryOf(type), maskOf(type), definition.sensor, b2Vec2_zero);
    body->SetLinearDamping(definition.linearDamping);
    body->SetAngularDamping(definition.angularDamping);
    // Contacts can't spin the body; its angle changes through setRotation.
    body->SetFixedRotation(true);

    if (definition.spriteSheet.empty())
        createSpriteWithAdditionalSprites(definition);
    else
        createSprite({});
    // Needs the sprite's content size, so it must follow createSprite. It shifts the picture, not
    // the fixture.
    setColliderOffset(definition.colliderOffset);
    addSprite(*layer, placement, size);
    // Components come last, as they receive an object whose body and sprite are ready.
    for (const auto& component : definition.components)
        addStepComponent(component->create(*this));
}

SpriteObject::~SpriteObject()
{
    if (getSimulation())
        getSimulation()->removeSyncNode(sprite);
    // The sprite must let go of the body before destroyBody frees it.
    sprite->setB2Body(nullptr);
    sprite->removeFromParent();
    destroyBody();
}

void SpriteObject::createSprite(const std::string& name)
{
    sprite = KRPhysicsSprite::create();
    sprite->setImage(name);
    sprite->setB2Body(body);
}

void SpriteObject::createSpriteWithAdditionalSprites(const ObjectDefinition& definition)
{
    createSprite(definition.sprite);
    for (const AdditionalSprite* additional : definition.additionalSprites) {
        if (Sprite* child = Sprite::create(additional->sprite)) {
            child->setPosition(additional->offset);
            child->setAnchorPoint(additional->anchorPoint);
            sprite->addChild(child, additional->zOrder);
        }
    }
}

void SpriteObject::addSprite(RaceLayer& layer, const Placement& placement, b2Vec2 size)
{
    // Both axes divide by the height, which keeps the picture's proportions: 200 by 100 pixels at
    // a size of 2 by 2 is drawn 4 by 2. A blank sprite has no height and keeps its scale.
    if (const float height = sprite->getContentSize().height; height > 0)
        sprite->setScale(size.x / height, size.y / height);
    sprite->setCameraMask(kWorldCameraMask);
    flip(placement.flipped);
    targetRotation = placement.angle;
    getSimulation()->addSyncNode(sprite);
    layer.addContent(sprite, placement.zOrder);
}

void SpriteObject::setTurning(Turning mode, float factor)
{
    turning = mode;
    turningFactor = factor;
}

void SpriteObject::onSimulate(double)
{
    if (turning == Turning::None)
        return;
    if (turning == Turning::FaceTravel) {
        const b2Vec2 velocity = body->GetLinearVelocity();
        // Travel straight to the left gives pi while flipping is enabled and 0 otherwise. A body
        // at rest gives 0, so it levels out.
        targetRotation = std::atan2(velocity.y, flippingEnabled ? velocity.x : std::abs(velocity.x)) * turningFactor;
    }
    if (getRotation() != targetRotation) {
        // From 170 to -170 degrees the difference wraps to 20, which takes about four steps across
        // 180.
        const float turn =
            std::clamp(wrapped(targetRotation - getRotation()), -kLargestTurnPerStep, kLargestTurnPerStep);
        setRotation(wrapped(getRotation() + turn));
    }
}

void SpriteObject::setRotation(float angle)
{
    // Expects an angle between -pi and pi, as onSimulate passes. Pointing left inverts the resting
    // state, so a sprite flipped at rest is then drawn unflipped.
    if (flippingEnabled)
        flip(flippedAtRest != (std::abs(angle) > glm::half_pi<float>()));
    body->SetAngularVelocity(0);
    body->SetTransform(body->GetPosition(), angle);
}

float SpriteObject::getSpriteRotation() const
{
    return toNodeRotation(sprite->getDrawnPose().angle);
}

// Matters in TowardsTarget mode; in FaceTravel the next onSimulate overwrites it.
void SpriteObject::setTargetRotation(b2Vec2 direction)
{
    targetRotation = std::atan2(direction.y, direction.x);
}

void SpriteObject::flip(bool flipped)
{
    sprite->setFlippedY(flipped);
}

b2Vec2 SpriteObject::getOffset(b2Vec2 fraction) const
{
    // Mirroring isn't taken from the transform but applied here: a height of 0.2 becomes 0.8.
    const Vec2 local(fraction.x, sprite->isFlippedY() ? 1 - fraction.y : fraction.y);
    return toB2(transformPoint(sprite->getNodeToParentTransform(), local * sprite->getContentSize().toVec()));
}

void SpriteObject::setColliderOffset(Vec2 fraction)
{
    if (fraction != Vec2())
        sprite->setOffset(fraction * sprite->getContentSize().toVec());
}

void SpriteObject::playAnimation(const std::string& name)
{
    // Stopped before the lookup, so an unknown name leaves the sprite on the last frame shown.
    sprite->stopActionsByTag(kAnimationTag);
    const FrameAnimation* animation = frameAnimations().find(name);
    if (!animation || animation->frames.empty())
        return;
    const auto show = [shown = sprite.get(), frames = animation->frames](float t) {
        // With 4 frames, t = 0.5 shows index 2; t = 1 would give 4 and is held at 3.
        shown->setFrame(frames[std::min(static_cast<std::size_t>(t * frames.size()), frames.size() - 1)]);
    };
    sprite->runAction(act::forever(act::tween(animation->frameSeconds * animation->frames.size(), show)),
                      kAnimationTag);
}

void SpriteObject::switchSprite(const std::string& name)
{
    // A picture that can't be loaded leaves the current one in place.
    if (Texture* texture = textures().load(name + ".png"); texture && texture != sprite->getTexture())
        sprite->setTexture(texture);
}
