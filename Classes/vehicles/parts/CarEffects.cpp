/*
 * Creates a car's particle systems once, with an emission rate of 0, and then lets update() set
 * the rates from the car's state. Flames and exhaust follow an anchor node found by name. Their
 * offsets are converted from world coordinates into the anchor body's frame in the constructor,
 * which therefore has to run while the car still stands at its spawn point. Wheel dust borrows the
 * terrain block's particle system, whereas the dust of impacts has its own and comes in bursts
 * from showImpact().
 */
#include "vehicles/parts/CarEffects.h"

#include "content/GameData.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/AssetQuality.h"
#include "core/render/DepthParticleSystem.h"
#include "core/render/Node3D.h"
#include "engine/layout/Layouts.h"
#include "engine/physics/Box2DMath.h"
#include "vehicles/PlayerCar.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/terrain/TerrainBlock.h"

using namespace engine;

namespace {

constexpr int kBehindCarZOrder = 7;
constexpr int kBeforeCarZOrder = 9;
constexpr int kExhaustZOrder = 10;
constexpr int kImpactParticleCount = 5;
constexpr float kDustIntervalSeconds = 1.0f / 30;
constexpr float kFastestDust = 280;     // points a second
constexpr float kExhaustUpToSpeed = 10; // m/s, unless the turbo is still spooling

bool showsDust()
{
    return currentAssetQuality > 0;
}

// The rate of 0 keeps the system quiet until an update raises it or emit() is called. The result
// is null if create() gives null, so callers check it.
ParticleSystem* createIdleParticles(const std::string& file, float scale, Node& parent, int zOrder)
{
    ParticleSystem* particles = DepthParticleSystem::create(file);
    if (particles) {
        particles->emitter.emissionRate = 0;
        particles->setScale(scale);
        particles->setCameraMask(kWorldCameraMask);
        parent.addChild(particles, zOrder);
    }
    return particles;
}

// Counter-clockwise from the x axis, between -180 and 180: (0, 1) gives 90.
float degreesOf(Vec2 direction)
{
    return std::atan2(direction.y, direction.x) * kDegreesPerRadian;
}

} // namespace

CarEffects::CarEffects(PlayerCar& owner, Node& worldNode, b2Vec2 spawnPoint) : car(owner)
{
    if (showsDust())
        createImpactDust();
    if (car.raceLayer && GameData::getInstance()->boostEnabled)
        createFlames(spawnPoint);
    if (!car.definition->exhaust.file.empty())
        createExhaust(worldNode, spawnPoint);
}

CarEffects::~CarEffects()
{
    // The flames hang on the race layer and the exhaust on the world node, so neither goes away
    // with the car's node. The impact dust is a child of that node and needs no removal here.
    if (flameHolder)
        flameHolder->removeFromParent();
    if (exhaustParticles)
        exhaustParticles->removeFromParent();
}

// The node of the body that carries that name or a fixture of that name; the chassis for the empty name.
KRPhysicsNode* CarEffects::findAnchor(const std::string& name) const
{
    Node* node = name.empty() ? car.chassisNode : car.carNode->findDescendant(name);
    // A body's node is a direct child of carNode and is taken as it is. A fixture's node lies one
    // level deeper, so its parent is taken instead. Null when nothing bears the name.
    return dynamic_cast<KRPhysicsNode*>(node && node->getParent() != car.carNode ? node->getParent() : node);
}

void CarEffects::createImpactDust()
{
    impactParticles =
        createIdleParticles("ui/panelkit/Particles/particle_poof01.plist", 0.015f, *car.carNode, kBehindCarZOrder);
}

void CarEffects::createFlames(b2Vec2 spawnPoint)
{
    const VehicleBoostDefinition& boost = car.definition->boost;
    flameAnchor = findAnchor(boost.node);
    // Loaded only if there is an anchor, so a non-null flameLayout implies a flameAnchor and a
    // flameHolder. updateFlames() relies on that and tests neither.
    flameLayout = flameAnchor ? layouts().load(boost.file) : nullptr;
    if (!flameLayout)
        return;
    flameHolder = make<Node3D>();
    flameHolder->addChild(flameLayout);
    flameHolder->setScale(kWorldUnitsPerPoint);
    flameHolder->setCameraMask(kWorldCameraMask);
    car.raceLayer->addContent(flameHolder, boost.behindCar ? kBehindCarZOrder : kBeforeCarZOrder);

    // The shift goes into each flame and not into the holder, so that the layout's rotation swings
    // it around the anchor along with the car. The division cancels the holder's scale, which
    // would otherwise shrink the shift too.
    const Vec2 shift =
        toVec2(flameAnchor->getBody()->GetLocalPoint(spawnPoint + toB2(boost.offset))) / kWorldUnitsPerPoint;
    for (Node* child : flameLayout->getChildren()) {
        if (auto* flame = dynamic_cast<ParticleSystem*>(child)) {
            flame->emitter.emissionRate = 0;
            flame->setPosition(flame->getPosition() + shift);
            flames.push_back(flame);
        }
    }
}

void CarEffects::createExhaust(Node& worldNode, b2Vec2 spawnPoint)
{
    const VehicleExhaustDefinition& exhaust = car.definition->exhaust;
    exhaustAnchor = findAnchor(exhaust.node);
    if (!exhaustAnchor)
        return;
    exhaustOffset = toVec2(exhaustAnchor->getBody()->GetLocalPoint(spawnPoint + toB2(exhaust.offset)));
    exhaustParticles =
        createIdleParticles(exhaust.file, exhaust.scale * kWorldUnitsPerPoint, worldNode, kExhaustZOrder);
    if (exhaustParticles) {
        // Turns a range into a middle and a spread: 0.4 to 1.0 becomes a life of 0.7 with a
        // variance of 0.3.
        exhaustParticles->emitter.life = (exhaust.life[0] + exhaust.life[1]) / 2;
        exhaustParticles->emitter.lifeVariance = (exhaust.life[1] - exhaust.life[0]) / 2;
    }
}

void CarEffects::update(TerrainBlock& block, float dt)
{
    if (flameLayout)
        updateFlames();
    if (exhaustParticles)
        updateExhaust();
    if (car.definition->numTyreTracks > 0)
        layTyreTracks(block, dt);
    if (ParticleSystem* dust = block.getSurfaceParticles(); dust && showsDust())
        updateWheelDust(*dust, dt);
}

void CarEffects::updateFlames()
{
    const bool burning = !car.driverDead && !car.finished && car.fuel > 0 && car.isBoostHeld();
    // Once the boost ends, the holder stays where it was and just the emission stops.
    if (burning) {
        flameHolder->setPosition(flameAnchor->getPosition());
        flameLayout->setRotation(flameAnchor->getRotation());
    }
    for (ParticleSystem* flame : flames) {
        EmitterSettings& emitter = flame->emitter;
        // Replaces particles as fast as they expire: 50 particles that live 0.5 seconds need 100 a
        // second. The test of life prevents a division by zero.
        emitter.emissionRate =
            burning && emitter.life > 0 ? static_cast<float>(emitter.maxParticles) / emitter.life : 0;
    }
}

void CarEffects::updateExhaust()
{
    EmitterSettings& emitter = exhaustParticles->emitter;
    const bool working = car.accelerating || (car.braking && car.throttleState != 0);
    const bool straining =
        car.turboPressure < car.maxTurboPressure || std::abs(car.chassis->GetLinearVelocity().x) < kExhaustUpToSpeed;
    // The test of life also protects the division at the end of this method.
    if (car.outOfFuel || !working || !straining || emitter.life <= 0) {
        emitter.emissionRate = 0;
        return;
    }
    const VehicleExhaustDefinition& exhaust = car.definition->exhaust;
    const Mat4& anchor = exhaustAnchor->getNodeToParentTransform();
    const float load =
        car.maxTurboPressure > 0 ? (car.getEngineRpm() + car.getTurboPressure()) / 2 : car.getEngineRpm();
    // A w of 0 leaves out the anchor's translation, so this is a direction and not a point.
    // Accelerating at a load of 0.5 gives -130 along the anchor's x axis; braking gives -30 at any
    // load.
    const Vec2 direction(anchor * Vec4(car.accelerating ? -load * 200 - 30 : -30, 0, 0, 0));
    exhaustParticles->setPosition(transformPoint(anchor, exhaustOffset));
    emitter.angle = degreesOf(direction) - exhaust.angle;
    emitter.speed = glm::length(direction);
    // The range counts living particles, so it is divided by their life: 10 to 50 at a load of 0.5
    // means 30, and with a life of 0.6 seconds that is 50 a second.
    emitter.emissionRate =
        std::lerp(static_cast<float>(exhaust.minParticles), static_cast<float>(exhaust.maxParticles), load) /
        emitter.life;
}

void CarEffects::layTyreTracks(TerrainBlock& block, float dt) const
{
    int channel = 0;
    for (const b2Body* wheel : {car.frontWheel, car.rearWheel}) {
        if (car.touches(wheel, PlayerCar::kTerrainBits)) {
            block.addTyreTracksAt(wheel->GetPosition().x, dt * dt * std::abs(wheel->GetLinearVelocity().x * 40),
                                  channel, car.definition->numTyreTracks, false);
        }
        // Counted for a wheel in the air too, so that the front wheel keeps channel 0 and the rear
        // wheel channel 1.
        ++channel;
    }
}

void CarEffects::updateWheelDust(ParticleSystem& dust, float dt)
{
    constexpr std::uint32_t kSensorBits = PhysicsObject::categoryOf(PhysicsObject::Type::Sensor);
    // After the loop the timer holds at least one interval, which makes the rounds independent of
    // the step: at 60 steps a second about every second step has one, and a long step catches up
    // with several.
    for (dustTimer -= dt; dustTimer < kDustIntervalSeconds; dustTimer += kDustIntervalSeconds) {
        // Has to come before throwDust(), which divides the speed by this scale.
        if (car.vehicleId == "skateboard")
            dust.setScale(0.01f);
        for (const CarPartInfo* wheel : car.wheelParts) {
            // A wheel that touches a sensor as well as the terrain does not count as on the
            // ground.
            const bool onGround =
                car.touches(wheel->body, PlayerCar::kTerrainBits) && !car.touches(wheel->body, kSensorBits);
            if (onGround && (car.accelerating || car.braking))
                throwDust(dust, *wheel);
        }
    }
}

void CarEffects::throwDust(ParticleSystem& dust, const CarPartInfo& wheel) const
{
    const float spin = wheel.body->GetAngularVelocity();
    const Vec2 velocity(spin, 20 - wheel.body->GetLinearVelocity().y);
    // Only a wheel that spins fast enough throws dust. Without vertical speed, y is 20, so the
    // spin must exceed 10 radians a second in either direction.
    if (std::abs(velocity.y) * 0.5f >= std::abs(velocity.x))
        return;
    const float reach = wheel.scale * 0.35f;
    // A wheel rolling to the right has a negative spin, so its dust starts at the lower left,
    // behind it, and flies left.
    const Vec2 source = toVec2(wheel.body->GetPosition()) + Vec2(spin > 0 ? reach : -reach, -reach);
    dust.emitter.sourcePosition = dust.convertToNodeSpace(source);
    // The cap applies before the halving, so the speed ends at 140 at most.
    dust.emitter.speed = std::min(glm::length(velocity) / dust.getScale(), kFastestDust) * 0.5f;
    dust.emitter.angle = degreesOf(velocity);
    dust.emit(1);
}

void CarEffects::showImpact(b2Contact& contact, const b2Fixture* tyre)
{
    if (!impactParticles)
        return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Index 1 is valid only when the contact has two points, hence the count.
    const bool second = contact.GetFixtureA() == tyre && contact.GetManifold()->pointCount > 1;
    impactParticles->setPosition(toVec2(manifold.points[second ? 1 : 0]));
    impactParticles->emit(kImpactParticleCount);
}
