/*
 * Puts a pick-up on the track as a sensor body with a picture, and turns its first contact with an
 * allowed collector into a single call of the subclass's collected. The helpers here serve that
 * call: the sound, the flight to the HUD, and the two ways to leave the scene.
 */
#include "world/collectibles/Collectible.h"

#include "content/objects/CollectibleDefinition.h"
#include "content/objects/ComponentDefinition.h"
#include "core/audio/AudioManager.h"
#include "core/render/DepthSprite.h"
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/physics/Box2DMath.h"
#include "engine/scene/Camera.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"
#include "world/objects/Attachments.h"

using namespace engine;

Collectible::Collectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition)
    : KRPhysicsNode(layer.getSimulation(), Type::Collectible, true), layer(layer), definition(definition)
{
    createSensor(position);
    for (const auto& component : definition.components)
        addStepComponent(component->create(*this));
    setBody(body, true);
    // Must be done before a subclass's constructor calls addGlow, which hangs the glow on the
    // sprite.
    createSprite();
    for (const AttachmentDefinition& attachment : definition.attachments)
        createAttachment(getSimulation(), layer.getContentNode(), this, attachment);
    syncPhysicsTransform(1);
}

// Dynamic, since a ghost's body is kinematic and a sensor only reports when one of the two is dynamic.
void Collectible::createSensor(b2Vec2 position)
{
    createBody(true, position, 0, definition.gravity, false);
    body->SetLinearDamping(definition.linearDamping);
    body->SetAngularDamping(definition.angularDamping);
    body->SetFixedRotation(true);
    // The colliderScale counts twice: a size of 2 with a colliderSize of 1 and a colliderScale of
    // 0.5 gives 0.5.
    const Vec2 size = definition.size * definition.colliderSize * (definition.colliderScale * definition.colliderScale);
    createFixture(definition.shape, toB2(size), definition.density, definition.restitution,
                  categoryOf(Type::Collectible), maskOf(Type::Collectible), true, b2Vec2_zero);
}

void Collectible::createSprite()
{
    // A missing picture is replaced by an empty sprite, because the glow and the fade use the
    // sprite without a check.
    sprite = DepthSprite::create(definition.sprite);
    if (sprite)
        sprite->setScale(1 / sprite->getContentSize().height);
    else
        sprite = Sprite::create();
    addChild(sprite);
    // The sprite is already one unit high, so a 128 by 64 picture at size (3, 3) shows 6 wide and
    // 3 high.
    setScale(definition.size.x, definition.size.y);
}

void Collectible::addGlow(float glowScale)
{
    Sprite* glow = DepthSprite::create("elements/cartoonglow.png");
    if (!glow)
        return;
    glow->setScale(glowScale);
    glow->setBlend(Blend::Additive);
    glow->setPosition(sprite->getAnchorPointInPoints());
    glow->runAction(act::forever(act::rotateBy(2, 90)));
    // As a child of the sprite it lies behind the picture and rises with it.
    sprite->addChild(glow, -1);
}

bool Collectible::mayBeCollectedBy(Type type) const
{
    // A ghost need not be on the list while a replay is watched.
    return std::ranges::find(collectorTypes, type) != collectorTypes.end() ||
           (type == Type::Ghost && layer.isWatchingReplay());
}

void Collectible::onCollision(PhysicsObject* other, b2Fixture*, b2Fixture*, b2Contact*)
{
    if (wasCollected || !other || !mayBeCollectedBy(other->getType()))
        return;
    // The node now stays where it was picked up, and the sprite rises from there.
    setFollowsBody(false);
    // Set before the event and the reward, so that a second contact, such as with another fixture
    // of the car, does nothing.
    wasCollected = true;
    collectedEvent(this);
    collected(other->getType() == Type::PlayerCar);
}

void Collectible::playSound() const
{
    if (!definition.sound.empty())
        AudioManager::getInstance()->playEffect(definition.sound);
}

Node* Collectible::getCoinIcon() const
{
    return layer.getHud() ? layer.getHud()->getCoinIcon() : nullptr;
}

Node* Collectible::getFuelIcon() const
{
    return layer.getHud() ? layer.getHud()->getFuelIcon() : nullptr;
}

Vec2 Collectible::getScreenPosition() const
{
    return layer.getGameplayCamera()->project({convertToWorldSpace({}), 0});
}

// The race must have a HUD, as the twin is added to it unchecked; asking for an icon first makes
// sure of that.
Sprite* Collectible::addTwinToHud() const
{
    Sprite* twin = definition.sprite.empty() ? nullptr : Sprite::create(definition.sprite);
    if (!twin)
        return nullptr;
    const Camera& camera = *layer.getGameplayCamera();
    // Projects a point that lies one collectible's size from the camera's centre. If it lands 40
    // above the middle of the screen, the collectible looks 40 high, and a picture of 80 gets a
    // scale of 0.5.
    const Vec2 corner = camera.project({camera.getPosition() + definition.size, 0});
    twin->setScale(std::abs(corner.y - visibleSize().height / 2) / twin->getContentSize().height);
    twin->setPosition(getScreenPosition());
    layer.getHud()->addChild(twin);
    return twin;
}

void Collectible::riseAndFade()
{
    // The fade ends 0.1 seconds before the rise, so the picture is gone from sight when the node
    // is removed.
    sprite->runAction(act::fadeOut(0.5f, ease::sineOut));
    sprite->runAction(
        act::sequence(act::moveBy(0.6f, {0, 3}, ease::sineOut), act::call([this] { removeFromParent(); })));
}

// Not at once, since this runs inside a contact report.
void Collectible::vanish()
{
    runAction(act::removeSelf());
}
