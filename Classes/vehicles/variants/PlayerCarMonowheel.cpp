/*
 * Balances a rider on a single wheel by turning the pedals into a lean. accelerate() and
 * decelerate() only note which pedal is held. step() turns that into lean, applies a torque that
 * tilts the chassis to match, and drives the wheel in the direction of the tilt. It clears the
 * pedal flags at the end, so a held pedal has to be reported again for every step. The coffee cup
 * is carried along and spills when it tips.
 */
#include "vehicles/variants/PlayerCarMonowheel.h"

#include "core/audio/AudioEvent.h"
#include "core/render/DepthParticleSystem.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/JointTuning.h"
#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarScene.h"
#include "world/CameraMasks.h"

using namespace engine;

namespace {

constexpr float kLeanPerStep = 0.15f;
constexpr float kBalancesUpToAirTime = 0.2f;
constexpr float kFullDemandDegrees = 15;
constexpr int kMostSplashes = 100;

// Brings an angle into -pi to pi, so that full turns don't count: 3.5 becomes about -2.78.
float wrapped(float radians)
{
    return std::remainder(radians, 2 * b2_pi);
}

} // namespace

void PlayerCarMonowheel::setCarParts(CarScene& scene)
{
    chassis = scene.body("chassis");
    // One wheel and one spring fill both roles, so code that expects two wheels finds the same
    // body twice.
    rearWheel = frontWheel = scene.body("frontWheel");
    rearSpring = frontSpring = scene.joint<b2WheelJoint>("frontSpring");
    driverBody = scene.body("driverBody");
    driverHead = scene.body("driverHead");
    readRider(scene);
    coffee = scene.body("coffee");
    coffeeHandJoint = scene.joint<b2RevoluteJoint>("coffeeHandJoint");
    leanJointLeft = scene.joint<b2DistanceJoint>("driverLeanJointLeft");
    leanJointRight = scene.joint<b2DistanceJoint>("driverLeanJointRight");
    riderJoints.insert(riderJoints.end(), {leanJointLeft, leanJointRight, scene.joint("coffeeJoint"), coffeeHandJoint});
    wheelNode = scene.node(*carNode, "frontWheel");
    createMudSplash();
}

void PlayerCarMonowheel::createMudSplash()
{
    mudSplash = DepthParticleSystem::create("particles/mud_splash.plist");
    if (!mudSplash)
        return;
    EmitterSettings& emitter = mudSplash->emitter;
    // Nothing is emitted by itself; splashCoffee() asks for each particle.
    emitter.emissionRate = 0;
    emitter.duration = -1;
    emitter.startColor = {0.1f, 0.05f, 0, 1};
    emitter.endColor = {0.1f, 0.05f, 0, 0};
    emitter.angle = 90;
    mudSplash->setScale(kWorldUnitsPerPoint);
    carNode->addChild(mudSplash);
}

void PlayerCarMonowheel::press(bool gas)
{
    if (isRiderReleased())
        return;
    gasHeld = gas;
    brakeHeld = !gas;
    motorHold = false;
}

void PlayerCarMonowheel::accelerate()
{
    press(true);
}

void PlayerCarMonowheel::decelerate()
{
    press(false);
}

void PlayerCarMonowheel::brake()
{
    setPedals(false, true);
    // Makes driveTowards() hold the wheel still instead of following the tilt, until a pedal is
    // pressed or the engine idles.
    motorHold = true;
    setMotor(*frontSpring, airTime > kBrakeAirGrace ? 1 : 20, 0);
    slopeAngle *= 0.7f;
}

void PlayerCarMonowheel::idleEngine()
{
    setPedals(false, false);
    motorHold = false;
    // Within 0.05 the lean snaps to zero, or the fixed steps would swing around it. A lean of 0.9
    // takes 22 calls to reach 0.02, and the next one clears it.
    if (std::abs(lean) <= 0.05f)
        lean = 0;
    else
        lean += lean > 0 ? -0.04f : 0.02f;
}

void PlayerCarMonowheel::jump()
{
    chassis->ApplyForceToCenter({10, 450}, true);
}

void PlayerCarMonowheel::airControl(float direction)
{
    // The torque grows with the time in the air, from a fifth at 0.1 s to the full value at 0.5 s.
    if (airTime > 0.1f)
        applyAirTorque(direction, std::min(2 * airTime, 1.0f) * airControlTorque);
}

void PlayerCarMonowheel::onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact)
{
    constexpr std::uint32_t kStandsOn = kTerrainBits | categoryOf(Type::Obstacle) | categoryOf(kSceneSolid);
    PlayerCar::onCollision(other, own, otherFixture, contact);
    // Only contacts of the wheel itself with solid ground count; measurePosture() reads the slope
    // from this normal.
    if (other && (categoryOf(other->getType()) & kStandsOn) && own == frontWheel->GetFixtureList())
        groundNormal = contact->GetManifold()->localNormal;
}

void PlayerCarMonowheel::step(float dt)
{
    if (releaseDeadRider()) {
        for (Node* node : {chassisNode, wheelNode})
            node->setLocalZOrder(node->getLocalZOrder() - 2);
    }
    integrateInput(dt);
    if (airTime < kBalancesUpToAirTime && !driverDead) {
        const float posture = measurePosture();
        balance(posture);
        showDemand(driveTowards(posture));
        updateTurbo(dt, gasHeld);
    } else {
        // In the air or with a dead driver there is no balancing, and a weak motor slows the
        // wheel.
        setMotor(*frontSpring, 0.4f, 0);
    }
    if (!isRiderReleased()) {
        // One side lengthens as the other shortens, which tips the rider: a lean of 0.9 gives 1.22
        // and 0.68.
        setRestLength(*leanJointLeft, 0.95f + 0.3f * lean);
        setRestLength(*leanJointRight, 0.95f - 0.3f * lean);
    }
    throttleState = 1;
    // Cleared only now, because the lean, the drive and the leg all read the flags above.
    gasHeld = brakeHeld = false;
    chassis->SetAngularDamping(52);
    if (driverDead && engineEvent)
        engineEvent->stop();
    updateCoffee();
    stepRace(dt);
}

void PlayerCarMonowheel::integrateInput(float dt)
{
    // From zero, gas reaches the limit of 0.9 in six steps.
    if (gasHeld || brakeHeld)
        lean = std::clamp(lean + (gasHeld ? kLeanPerStep : -kLeanPerStep), -1.1f, 0.9f);
    if (!gasHeld)
        brakeTime = brakeHeld ? brakeTime + dt : 0;
    gasTime = gasHeld ? gasTime + dt : 0;
}

float PlayerCarMonowheel::measurePosture()
{
    // Moves 15% of the way to the measured slope on each call, so bumps are smoothed out; it
    // should run once per step. Level ground gives 0 and ground rising to the right a negative
    // angle. A normal of (-0.5, 0.87) is about -0.52, of which the first step takes -0.078.
    slopeAngle += (std::atan2(groundNormal.x, groundNormal.y) - slopeAngle) * 0.15f;
    const float downhillShare = chassis->GetLinearVelocity().x < 0 ? 0.4f : 0;
    return wrapped(chassis->GetAngle()) + slopeAngle * (slopeAngle < 0 ? stability : downhillShare);
}

void PlayerCarMonowheel::balance(float posture)
{
    // The error is zero when the chassis tilts against the lean: outside rev mode a lean of 0.9
    // asks for -27 degrees.
    const float error = wrapped(posture + lean * (revMode ? 10 : 30) / kDegreesPerRadian);
    // The gain runs from -72 just after landing to -144 after a second on the ground. The torque
    // cap of 50 is thus reached at an error of about 0.69 or 0.35 radians.
    const float gain = std::clamp(2 * groundTime, 1.0f, 2.0f) * 0.9f * -80;
    chassis->ApplyTorque(std::clamp(gain * error, -50.0f, 50.0f), true);
}

float PlayerCarMonowheel::driveTowards(float posture)
{
    // A tilt of -7.5 degrees asks for half the speed. The second factor halves that again at
    // first, and reaches 1 once a pedal has been held for 0.25 s.
    float demand = std::clamp(-posture * kDegreesPerRadian / kFullDemandDegrees, -1.0f, 1.0f) *
                   std::clamp(4 * std::max(gasTime, brakeTime), 0.5f, 1.0f);
    float torque = maxTorque * speedLimiter(maxSpeed, frontWheel->GetAngularVelocity());
    if (demand >= -0.05f) {
        // Without a pedal only a tenth of the torque is left.
        torque *= gasHeld || brakeHeld ? 1 : 0.1f;
    } else if (chassis->GetLinearVelocity().x > kReverseBelowSpeed) {
        // Tilting back while still rolling forward brakes the wheel first. The demand of 0 is also
        // returned, so showDemand() leaves the pedals alone.
        torque = 20;
        demand = 0;
    }
    torque *= getTurboFactor() * (demand < 0 ? 0.5f : 1);
    setMotor(*frontSpring, motorHold ? 10 : torque, motorHold ? 0 : -maxSpeed * demand);
    return demand;
}

// In the rider's leg, and in the pedals that the sound and the dust go by.
void PlayerCarMonowheel::showDemand(float demand)
{
    if (revMode) {
        setPedals(gasHeld, brakeHeld);
        extendRightLeg();
        return;
    }
    if (getRopeLength() > 0.01f)
        returnRightLeg();
    // A small demand leaves the pedals as they were, so they don't flicker around zero.
    if (std::abs(demand) > 0.1f)
        setPedals(demand > 0, demand < 0);
}

void PlayerCarMonowheel::extendRightLeg()
{
    setRopeLength(1.1f);
    setHeadDistance(1.6f);
}

void PlayerCarMonowheel::returnRightLeg()
{
    shortenRopes(0.1f);
    setHeadDistance(2.6f);
}

void PlayerCarMonowheel::updateCoffee()
{
    // The hand's motor turns in proportion to the cup's tilt. It is skipped once the rider is
    // released.
    if (!isRiderReleased())
        coffeeHandJoint->SetMotorSpeed(10 * coffee->GetAngle());
    // A cosine below 0.6 means a tilt of more than about 53 degrees. The cup spills once per step,
    // up to 100 times in all.
    if (splashCount < kMostSplashes && std::cos(coffee->GetAngle()) < 0.6f)
        splashCoffee();
}

void PlayerCarMonowheel::splashCoffee()
{
    ++splashCount;
    if (mudSplash) {
        mudSplash->setPosition(toVec2(coffee->GetPosition()));
        mudSplash->emit(1);
    }
}
