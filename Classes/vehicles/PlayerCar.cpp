// The steps of a race, contacts, and the driver's death.

#include "vehicles/PlayerCar.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/audio/AudioManager.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/Lumentrack.h"
#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarEffects.h"
#include "vehicles/parts/CarShadow.h"
#include "vehicles/upgrades/VehicleUpgrade.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"
#include "world/terrain/TerrainBlock.h"

using namespace engine;

namespace {

constexpr float kFallThroughDepth = 10; // below the block's lowest ground
constexpr float kAirDragAfterSeconds = 0.3f;
constexpr int kWheelieGraceSteps = 5;
constexpr float kAudibleImpulse = 1;
const b2Vec2 kEjectForce(0, 20);

void addPose(VehicleTransform& transform, const std::string& name, const b2Body& body)
{
    // Truncated toward zero: 2.347 is stored as 234. GhostCar multiplies by 0.01 to get the value
    // back.
    const auto hundredths = [](float value) { return std::trunc(value * 100); };
    BodyTransform* pose = transform.add_bodytransforms();
    pose->set_bodyid(name);
    pose->mutable_position()->set_x(hundredths(body.GetPosition().x));
    pose->mutable_position()->set_y(hundredths(body.GetPosition().y));
    pose->set_angle(hundredths(body.GetAngle()));
}

} // namespace

void PlayerCar::onSimulate(double dt)
{
    if (!paused)
        step(static_cast<float>(dt));
}

void PlayerCar::step(float dt)
{
    stepRace(dt);
    updateTurbo(dt);
}

void PlayerCar::stepRace(float dt)
{
    if (!raceLayer)
        return;
    updateEngineSpeed(dt);
    updateEngineSound();
    // Null when there is no block here or it is of another kind; the functions that receive it
    // check for that.
    auto* block = dynamic_cast<TerrainBlock*>(raceLayer->getLevelBlock(getPhysicsPosition(false).x));
    checkFallThrough(block);
    for (const auto& upgrade : upgrades)
        upgrade->onSimulate(dt);
    // Joints are queued by detachDriver, which can run inside a contact callback, where Box2D's
    // world is locked and nothing may be destroyed. They are removed here instead.
    for (b2Joint* joint : jointsToDestroy)
        destroyJoint(joint);
    jointsToDestroy.clear();
    burnFuel(dt);
    updateAirTime(dt);
    updateWheelParticles(block, dt);
    updateFlipProgress();

    const bool wheelie = isWheelie();
    // wheelieTime measures the current wheelie and restarts at zero; totalWheelieTime keeps adding
    // up.
    wheelieTime = wheelie ? wheelieTime + dt : 0;
    totalWheelieTime += wheelie ? dt : 0;
    // onCollision collects these bits anew. Air time, flips and the wheelie test above read them,
    // so clearing them earlier would make the car seem to fly at every step.
    for (BodyContacts& contacts : contactBits)
        contacts.types = 0;
    // An empty tank ends the run only when the car no longer rolls forward and no refuel is
    // pending.
    if (fuel <= 0 && !refuelPending && chassis->GetLinearVelocity().x <= 0)
        outOfFuel = true;
    updateLaunchGrip(dt);
    updateDetachableParts(dt);
}

void PlayerCar::updateEngineSound()
{
    if (!engineEvent)
        return;
    engineEvent->setParameter("rpm", getEngineRpm());
    if (maxTurboPressure > 0 && !definition->turboSound.empty())
        engineEvent->setParameter("turbo", getTurboPressure());
}

void PlayerCar::checkFallThrough(const TerrainBlock* block)
{
    const b2Vec2 position = getPhysicsPosition(false);
    // With the lowest ground at 3, the car has fallen through once it is below -7.
    if (!block || position.y >= block->getLowestTop() - kFallThroughDepth)
        return;
    Lumentrack::getInstance()
        ->logEvent("drop_through_terrain")
        ->set("level", raceLayer->getLevelDefinition()->buttonId)
        .set("position", std::string(Utils::makeShortString("(%.2f %.2f)", position.x, position.y)));
    killDriver(false);
}

void PlayerCar::burnFuel(float dt)
{
    if (!revMode)
        fuel -= fuelConsumption * dt * (isBoostHeld() ? GameData::getInstance()->boostFuelConsumption : 1);
    // Kept at zero or above, so the fuel bar never gets a negative value.
    fuel = std::max(fuel, 0.0f);
    if (hud)
        hud->updateFuelBar(fuel);
}

void PlayerCar::updateAirTime(float dt)
{
    if (!isFlying()) {
        // Exactly zero on the ground, which updateFlipProgress uses as its sign of a landing.
        airTime = 0;
        groundTime += dt;
        return;
    }
    groundTime = 0;
    airTime += dt;
    totalAirTime += dt;
    if (airTime > kAirDragAfterSeconds)
        applyAirDrag(dt);
}

void PlayerCar::applyAirDrag(float dt)
{
    const GameData& tuning = *GameData::getInstance();
    const float speed = chassis->GetLinearVelocity().x;
    if (speed <= tuning.airDragStartVelocity)
        return;
    // Lets the drag set in gradually: with a start ramp of 0.1, a car 5 m/s above the start
    // velocity feels half of it.
    const float ramp = std::clamp((speed - tuning.airDragStartVelocity) * tuning.airDragStartRamp, 0.0f, 1.0f);
    // The angle's share is greatest when the car stands on end and vanishes when it is level.
    const float drag = tuning.airDragForce + tuning.airDragAngleForce * std::abs(std::sin(chassis->GetAngle()));
    // The factor dt * 60 is 1 at sixty steps a second.
    chassis->ApplyForceToCenter({dt * 60 * ramp * drag * -speed, 0}, true);
}

void PlayerCar::updateWheelParticles(TerrainBlock* block, float dt)
{
    if (block)
        effects->update(*block, dt);
}

void PlayerCar::updateFlipProgress()
{
    const FlipDirection turning = chassis->GetAngularVelocity() > 0 ? FlipDirection::Backward : FlipDirection::Forward;
    if (flipDirection == FlipDirection::None) {
        if (isFlying()) {
            // The turn is measured from the angle at which the car was first seen flying.
            flipStartAngle = chassis->GetAngle() * kDegreesPerRadian;
            flipDirection = turning;
        }
    } else if (turning != flipDirection) {
        // Turning the other way drops the count; if the car is still flying, the next step starts
        // a new one.
        flipDirection = FlipDirection::None;
    } else if (const int flips = getFlipAmount(); airTime == 0 && flips > 0) {
        // Moves the start past the flips already counted, so none counts twice: landing at 400
        // degrees from a start of 0 counts one flip and moves the start to 360, which leaves 40.
        flipStartAngle += static_cast<float>(turning == FlipDirection::Backward ? 360 * flips : -360 * flips);
    }
}

int PlayerCar::getFlipAmount() const
{
    if (flipDirection == FlipDirection::None)
        return 0;
    // Box2D does not wrap a body's angle, so several turns add up: 800 degrees from the start are
    // two flips.
    return countFlips(chassis->GetAngle() * kDegreesPerRadian - flipStartAngle);
}

bool PlayerCar::isFlying() const
{
    // Liquid carries the car as ground does, and one supported body of the car is enough to end
    // the flight.
    constexpr std::uint32_t kSupport = kGroundBits | categoryOf(Type::Liquid);
    return !finished && std::ranges::none_of(contactBits, [](const BodyContacts& own) { return own.types & kSupport; });
}

// Uses up the grace steps, so it must be called just once per step. After the rear wheel's last
// contact, five more steps can still count as a wheelie; the sixth does not.
bool PlayerCar::isWheelie()
{
    if (finished)
        return false;
    if (touches(rearWheel, kGroundBits))
        wheelieGrace = kWheelieGraceSteps;
    else if (wheelieGrace < 1)
        return false;
    else
        --wheelieGrace;
    return !touches(chassis, kGroundBits) && !touches(frontWheel, kGroundBits);
}

bool PlayerCar::touches(const b2Body* own, std::uint32_t types) const
{
    const auto found = std::ranges::find(contactBits, own, &BodyContacts::body);
    // A body without an entry counts as touching nothing.
    return found != contactBits.end() && (found->types & types);
}

std::uint32_t* PlayerCar::findContactBits(const b2Body* own)
{
    const auto found = std::ranges::find(contactBits, own, &BodyContacts::body);
    return found == contactBits.end() ? nullptr : &found->types;
}

void PlayerCar::onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture*, b2Contact*)
{
    if (!other || other->getType() == Type::Collectible)
        return;
    if (std::uint32_t* bits = findContactBits(own->GetBody()))
        *bits |= categoryOf(other->getType());
    // Whatever the head hits kills the driver, apart from the contacts sorted out above.
    // killDriver sets driverDead, so further hits do not repeat this, and a hit after the finish
    // leaves headHit false.
    if (!driverDead && own->GetBody() == driverHead) {
        killDriver(false);
        detachDriver();
        headHit = !finished;
    }
}

void PlayerCar::onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture*, b2Contact* contact,
                          const b2ContactImpulse* impulse)
{
    if (!raceLayer)
        return;
    const float strength = std::abs(impulse->normalImpulses[0]);
    const bool isTyre = own == frontWheel->GetFixtureList() || own == rearWheel->GetFixtureList();
    if (isTyre && strength > kAudibleImpulse && other && other->getType() == Type::Terrain)
        effects->showImpact(*contact, own);
    // Asked first, because a part that has made its own sound silences the general impact sound.
    const bool partSounded = damageParts(own->GetBody(), strength);
    if (impactEvent && strength > kAudibleImpulse && !partSounded)
        impactEvent->setParameter("impulse", strength);
}

void PlayerCar::finish()
{
    // From here on isFlying and isWheelie return false, so neither air time nor wheelies grow
    // after the finish.
    finished = true;
    brake();
}

void PlayerCar::killDriver(bool throwOut)
{
    // Must come before driverDead is set, because eject does nothing for a dead driver.
    if (throwOut)
        eject(kEjectForce);
    driverDead = true;
    AudioManager::getInstance()->playEffect("break_neck");
    idleEngine();
}

void PlayerCar::eject(b2Vec2 force)
{
    // Marks the driver dead and leaves if he already was, so he is thrown out once at most.
    if (std::exchange(driverDead, true))
        return;
    if (jointsToDestroy.empty())
        detachDriver();
    // The force is given in the car's own frame: an upright car throws the driver up, an
    // overturned one down.
    driverBody->ApplyForceToCenter(chassis->GetWorldVector(force), true);
    ejected = true;
}

void PlayerCar::detachDriver()
{
    constexpr uint16 kCarCategories = 0x0203;
    jointsToDestroy.insert(jointsToDestroy.end(), driverJoints.begin(), driverJoints.end());
    // Emptied once queued, so a second call cannot queue a joint twice and have it destroyed
    // twice.
    driverJoints.clear();
    for (const auto& part : carParts) {
        b2Fixture* fixture = part->body->GetFixtureList();
        b2Filter filter = fixture ? fixture->GetFilterData() : b2Filter();
        // Refiltering touches the broad phase, so it is left out where it would change nothing.
        if (filter.categoryBits == categoryOf(Type::Driver) && (filter.maskBits & kCarCategories)) {
            filter.maskBits &= ~kCarCategories;
            fixture->SetFilterData(filter);
        }
    }
}

b2Vec2 PlayerCar::getPhysicsPosition(bool drawn) const
{
    // Either way the position is the chassis's until the driver dies, then the driver's body's.
    // Before these exist it is the origin.
    if (drawn) {
        const Node* node = driverDead ? driverBodyNode : chassisNode;
        return node ? toB2(node->getPosition()) : b2Vec2_zero;
    }
    const b2Body* followed = driverDead ? driverBody : chassis;
    return followed ? followed->GetPosition() : b2Vec2_zero;
}

void PlayerCar::getCarTransform(VehicleTransform& transform) const
{
    // Without this, a message used again would keep the poses of the earlier call.
    transform.clear_bodytransforms();
    for (const auto& part : carParts)
        addPose(transform, part->bodyName, *part->body);
    for (const auto& [name, attached] : attachmentBodies)
        addPose(transform, name, *attached);
}

// Unlike getCarTransform, it leaves out the attachments and accepts parts that have no body.
void PlayerCar::getFullSnapshot(VehicleTransform& transform) const
{
    transform.clear_bodytransforms();
    for (const auto& part : carParts) {
        if (part->body)
            addPose(transform, part->bodyName, *part->body);
    }
}

void PlayerCar::teleportTo(b2Vec2 target)
{
    if (!chassis)
        return;
    // All bodies move by the same shift and keep their angles, so the joints between them are not
    // stretched. SetTransform leaves their velocities as they were.
    const b2Vec2 shift = target - chassis->GetPosition();
    std::vector<b2Body*> moved; // a body with two pictures moves once
    const auto move = [&](b2Body* body) {
        if (!body || std::ranges::count(moved, body) > 0)
            return;
        moved.push_back(body);
        body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    };
    for (const auto& part : carParts)
        move(part->body);
    for (const auto& [name, attached] : attachmentBodies)
        move(attached);
}

void PlayerCar::setGameUiLayer(RaceHud* layer)
{
    hud = layer;
}

bool PlayerCar::isBoostHeld() const
{
    return hud && hud->isBoostDown();
}

void PlayerCar::setPaused(bool value)
{
    // Setting the same value again does nothing, so the engine sound is not restarted.
    if (std::exchange(paused, value) == value || !engineEvent)
        return;
    if (paused)
        engineEvent->stop();
    else
        engineEvent->start();
}

void PlayerCar::setVisible(bool value)
{
    carNode->setVisible(value);
    // The shadow is switched separately, since hiding the car's node alone is not relied on to
    // hide it.
    shadow->setVisible(value);
}

void PlayerCar::setActive(bool value)
{
    for (b2Body* part : gameplayBodies)
        part->SetEnabled(value);
}
