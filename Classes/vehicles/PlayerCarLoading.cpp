// Building a car, and taking it down.

#include "content/GameData.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/WheelJointMotor.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Sprite.h"
#include "progress/PlayerInfo.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/customization/CustomizationManager.h"
#include "vehicles/parts/CarEffects.h"
#include "vehicles/parts/CarScene.h"
#include "vehicles/parts/CarShadow.h"
#include "vehicles/upgrades/VehicleUpgrade.h"
#include "world/CameraMasks.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

constexpr int kShadowZOrder = 6;
constexpr float kShadowDepth = 0.75f;

} // namespace

PlayerCar::PlayerCar() : PhysicsObject(Type::PlayerCar) {}

PlayerCar::~PlayerCar()
{
    for (AudioEvent* event : {engineEvent, impactEvent}) {
        if (event)
            AudioManager::getInstance()->releaseEvent(event);
    }
    if (shadow)
        shadow->removeFromParent();
    if (carNode)
        carNode->removeFromParent();
    if (PhysicsSimulation* simulation = getSimulation()) {
        simulation->unregisterPhysicsObject(this);
        // The bodies are not destroyed here, so their user data is cleared to keep anything that
        // finds them later from following it to a destroyed car. Disabled bodies are in the list
        // too.
        for (b2Body* own : sceneBodies)
            own->GetUserData().pointer = 0;
    }
}

// The order matters: findSpawnPoint() casts through the simulation set just before it,
// setFuelTankSize() comes before the upgrades so that one of them can still change the tank, and
// the start holder needs the front wheel. The scene object lives only for this call; the car keeps
// the bodies and joints. Call it once per car, because processStuff() and setupUpgrades() add to
// what is already there.
void PlayerCar::load(RaceLayer* layer, PhysicsSimulation* simulation, b2World* physicsWorld, Node* parent,
                     VehicleDefinition* vehicle, bool withSounds, const VehicleStatus* status)
{
    definition = vehicle;
    vehicleId = vehicle->id;
    setFuelTankSize(vehicle->fuelTank);
    airControlTorque = vehicle->airTurnRate;
    raceLayer = layer;
    worldNode = parent;
    world = physicsWorld;
    setSimulation(simulation);
    const b2Vec2 spawnPoint = findSpawnPoint();

    CarScene scene(vehicleId, *world, *this);
    processStuff(scene);
    createPhysicsSprites(scene, status);
    addCareerAttachments();
    addHat();
    setupUpgrades(status);
    simulation->registerPhysicsObject(this);

    shadow = make<CarShadow>(this, Vec2(vehicle->shadowLength, kShadowDepth));
    parent->addChild(shadow, kShadowZOrder);
    if (raceLayer)
        shadow->setCameraMask(kWorldCameraMask);
    if (withSounds)
        loadSounds();
    createStartHolder();
    effects = std::make_unique<CarEffects>(*this, *parent, spawnPoint);
}

b2Vec2 PlayerCar::findSpawnPoint() const
{
    // A ray straight down finds the terrain near x = 0: ground at 3.5 with an offset of 2 puts the
    // spawn at 5.5. Without a hit the height counts as 0.
    const RayCastHit ground =
        getSimulation()->rayCastNearest({0.01f, 1000}, {0.01f, -1000}, kTerrainBits, SubType::None, true);
    return toB2(GameData::getInstance()->playerCarSpawnOffset) + b2Vec2(0, ground.object ? ground.point.y : 0);
}

void PlayerCar::processStuff(const CarScene& scene)
{
    // Every body is kept for the destructor, but only those marked for gameplay get a contact
    // record. The others are switched off, so they neither move nor collide.
    for (const auto& item : scene.getBodies()) {
        sceneBodies.push_back(item.made);
        if (item.properties.getBool("useInGameplay")) {
            gameplayBodies.push_back(item.made);
            contactBits.push_back({item.made, 0});
        } else {
            item.made->SetEnabled(false);
        }
    }
    for (const auto& item : scene.getJoints())
        jointsByName[item.name] = item.made;
}

void PlayerCar::readStandardParts(CarScene& scene)
{
    chassis = scene.body("chassis");
    rearWheel = scene.body("rearWheel");
    frontWheel = scene.body("frontWheel");
    rearSpring = scene.joint<b2WheelJoint>("rearSpring");
    frontSpring = scene.joint<b2WheelJoint>("frontSpring");
    driverBody = scene.body("driverBody");
    driverHead = scene.body("driverHead");
}

void PlayerCar::readDriverJoints(CarScene& scene)
{
    for (const char* name : {"pelvisJoint", "leftHandJoint", "rightHandJoint", "leftFootJoint", "rightFootJoint"})
        driverJoints.push_back(scene.joint(name));
}

void PlayerCar::addCareerAttachments()
{
    const auto& chosen = PlayerInfo::instance->getCarCustomization(vehicleId);
    // Slots without a choice, or whose chosen item is not in the catalogue, get nothing.
    for (const AttachmentSlot& slot : definition->attachments) {
        const auto entry = chosen.find(slot.id);
        if (entry == chosen.end())
            continue;
        if (const CarAttachment* item = CustomizationManager::getInstance()->findAttachment(entry->second))
            addAttachment(item->definition, slot.id, slot.node, slot.offset);
    }
}

void PlayerCar::addHat()
{
    const DriverHat* hat =
        CustomizationManager::getInstance()->findHat(PlayerInfo::instance->getDriverCustomization()->hat());
    if (!hat)
        return;
    // The hat's own id serves as the slot name, so removeAttachment() needs that id to take it
    // off.
    addAttachment(hat->definition, hat->id, "head", {});
    if (const auto& nodes = attachmentNodes[hat->id]; !nodes.empty())
        Utils::setTextureOrFrame(dynamic_cast<Sprite*>(nodes.front()->getChildByName("hat")), hat->image);
}

void PlayerCar::setupUpgrades(const VehicleStatus* status)
{
    for (const VehicleUpgradeDefinition* kind : definition->upgrades) {
        VehicleUpgrade& upgrade = *upgrades.emplace_back(std::make_unique<VehicleUpgrade>(this, *kind));
        // With a status the levels are those it lists. Without one they come from the career,
        // where an upgrade without a record starts at level 0.
        if (status) {
            for (const UpgradeStatus& installed : status->upgrades()) {
                if (installed.upgradeid() == kind->id)
                    upgrade.init(installed.level());
            }
        } else {
            const UpgradeStatus* installed = PlayerInfo::instance->getUpgradeStatus(vehicleId, kind->id);
            upgrade.init(installed ? installed->level() : 0);
        }
        performanceValue += upgrade.getPerformanceValue();
    }
    // Read after the upgrades, so any change they make to the tyres is part of the base, and
    // before enterRevMode() sets the friction to 0. One value serves all wheels: with 1.2 and then
    // 0.9 it is 0.9.
    for (const CarPartInfo* wheel : wheelParts) {
        if (const b2Fixture* tyre = wheel->body->GetFixtureList())
            baseWheelFriction = tyre->GetFriction();
    }
}

// The joint ties the front wheel to a fixed body and lets it move only up and down, so the car can
// settle on its springs but cannot roll away. enterNormalRaceMode() hands the joint over for
// destruction.
void PlayerCar::createStartHolder()
{
    const b2BodyDef ground;
    b2PrismaticJointDef holder;
    holder.Initialize(world->CreateBody(&ground), frontWheel, frontWheel->GetWorldCenter(), {0, 1});
    startHolder = getSimulation()->createJoint(&holder);
}

void PlayerCar::loadSounds()
{
    AudioManager* audio = AudioManager::getInstance();
    engineEvent = audio->createEvent(definition->engineSound);
    // Set before the event starts, so that it begins at idle, where getEngineRpm() gives 0 as
    // well.
    engineEvent->setParameter("rpm", 0);
    if (!definition->turboSound.empty())
        engineEvent->setParameter("turbo", 0);
    engineEvent->start();
    impactEvent = audio->createEvent(definition->impactSound);
    impactEvent->start();
    audio->preloadSound(definition->turboFlutterSound);
}

void PlayerCar::preloadPartSounds()
{
    for (const char* sound : {kPartHitSound, kPartDetachSound, kPipeDetachSound})
        AudioManager::getInstance()->preloadSound(sound);
}
