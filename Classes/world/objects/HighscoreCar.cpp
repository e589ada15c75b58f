/*
 * Builds a vehicle's scene in the physics world, keeps just the bodies flagged useInHighscore and
 * freezes them in the given poses. The constructor must load before it poses, since
 * setCarTransform looks bodies up in the maps that processStuff fills. A contact sets a flag, and
 * the next onSimulate turns it into explode, which frees the pieces and throws them upwards.
 */
#include "world/objects/HighscoreCar.h"

#include "content/vehicles/RubeManager.h"
#include "core/audio/AudioManager.h"
#include "engine/Random.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeScene.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"
#include "world/physics/KRPhysicsSprite.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

bool belongsToWreck(const RubeScene::Item<b2Body>& body)
{
    return body.properties.getBool("useInHighscore");
}

// Called twice for a piece: as a Collectible sensor while the wreck stands, and as a solid
// PlayerCar part once it explodes.
void collideAs(b2Body* body, PhysicsObject::Type type, bool sensor)
{
    Utils::setSensor(body, sensor);
    Utils::setCollisionFilter(body, PhysicsObject::categoryOf(type), PhysicsObject::maskOf(type));
}

} // namespace

HighscoreCar::HighscoreCar(RaceLayer* layer, const VehicleTransform& transform, const std::string& vehicleId)
    : PhysicsObject(layer->getSimulation(), Type::Obstacle, true), rootNode(Node::create())
{
    load(vehicleId);
    setCarTransform(transform);
}

HighscoreCar::~HighscoreCar()
{
    // This runs before the simulation check, so the sprites let go of their bodies even when the
    // simulation has already gone.
    for (KRPhysicsSprite* sprite : sprites)
        sprite->setB2Body(nullptr);
    rootNode->removeFromParent();
    PhysicsSimulation* simulation = getSimulation();
    if (!simulation)
        return;
    for (KRPhysicsSprite* sprite : sprites)
        simulation->removeSyncNode(sprite);
    for (b2Body* kept : keptBodies) {
        // DestroyBody ends the body's contacts, and a contact listener could otherwise follow this
        // pointer to an object already being destroyed.
        kept->GetUserData().pointer = 0;
        simulation->getWorld()->DestroyBody(kept);
    }
}

// Without a document the maps stay empty, so setCarTransform moves nothing and explode does no
// more than play its sound.
void HighscoreCar::load(const std::string& vehicleId)
{
    const nlohmann::json* document = RubeManager::getInstance()->getValue(vehicleId);
    if (!document)
        return;
    const RubeScene scene(*document, *getSimulation()->getWorld(),
                          {.bodyUserData = reinterpret_cast<std::uintptr_t>(this)});
    // The pictures come first, while all their bodies still exist.
    createPhysicsSprites(scene);
    processStuff(scene);
}

void HighscoreCar::createPhysicsSprites(const RubeScene& scene)
{
    for (const RubeScene::Image& image : scene.getImages()) {
        KRPhysicsSprite* sprite =
            belongsToWreck(scene.describe(image.body)) ? KRPhysicsSprite::create(image.file, image.body) : nullptr;
        if (!sprite)
            continue;
        sprite->setOffset(toVec2(image.center));
        sprite->setAngleOffset(-image.angle);
        sprite->setFlippedX(image.flip);
        sprite->setColor(image.tint.rgb());
        sprite->setOpacity(image.tint.a);
        const float scale = scaleToImage(*sprite, image);
        sprite->setScale(image.aspectScale * scale, scale);
        sprite->setCameraMask(kWorldCameraMask);
        getSimulation()->addSyncNode(sprite);
        rootNode->addChild(sprite, static_cast<int>(image.renderOrder));
        sprites.push_back(sprite);
        // A kept body without a picture never gets here, so its fixtures stay as the scene made
        // them.
        collideAs(image.body, Type::Collectible, true);
    }
}

void HighscoreCar::processStuff(const RubeScene& scene)
{
    b2World& world = *getSimulation()->getWorld();
    // Joints go first: destroying a body also destroys the joints attached to it, which would
    // leave joint.made dangling.
    for (const auto& joint : scene.getJoints())
        world.DestroyJoint(joint.made);
    for (const auto& item : scene.getBodies()) {
        if (!belongsToWreck(item))
            continue;
        item.made->SetEnabled(true);
        item.made->SetType(b2_staticBody);
        const std::string parentName = item.properties.getString("parentName", "missing");
        // The offset is taken before the second loop, because the parent may itself be a body that
        // loop destroys. A parent at (2, 1) and a child at (3, 1) give (1, 0).
        if (const b2Body* parent = scene.findBody(parentName))
            childrenByParent[parentName].push_back({item.made, item.made->GetPosition() - parent->GetPosition()});
        bodiesByName[item.name] = item.made;
        keptBodies.push_back(item.made);
    }
    for (const auto& item : scene.getBodies()) {
        if (!belongsToWreck(item))
            world.DestroyBody(item.made);
    }
}

void HighscoreCar::setCarTransform(const VehicleTransform& transform)
{
    for (const BodyTransform& pose : transform.bodytransforms()) {
        const b2Vec2 position(pose.position().x(), pose.position().y());
        if (!isUsable(position) || !isUsable(pose.angle()))
            continue;
        if (const auto found = bodiesByName.find(pose.bodyid()); found != bodiesByName.end())
            found->second->SetTransform(position, pose.angle());
        // Children follow even when their parent was not kept. With the parent at (10, 2) turned
        // by a quarter turn, an offset of (1, 0) puts the child at (10, 3).
        for (const Child& child : childrenByParent[pose.bodyid()])
            child.body->SetTransform(position + b2Mul(b2Rot(pose.angle()), child.offset), pose.angle());
    }
}

void HighscoreCar::onCollision(PhysicsObject*, b2Fixture*, b2Fixture*, b2Contact*)
{
    // Box2D allows no change of body type during a step, when it reports contacts, so the touch is
    // just noted for onSimulate.
    hit = !exploded;
}

void HighscoreCar::onSimulate(double)
{
    if (std::exchange(hit, false))
        explode();
}

void HighscoreCar::explode()
{
    if (std::exchange(exploded, true))
        return;
    AudioManager::getInstance()->playEffect("explode_car");
    for (const KRPhysicsSprite* sprite : sprites) {
        b2Body* piece = sprite->getB2Body();
        collideAs(piece, Type::PlayerCar, false);
        // The type must change before the impulse, which Box2D ignores on a body that isn't
        // dynamic.
        piece->SetType(b2_dynamicBody);
        const float sideways = randomBetween(-3, 4);
        piece->ApplyLinearImpulse({sideways, randomBetween(2, 8)}, piece->GetPosition(), true);
    }
}
