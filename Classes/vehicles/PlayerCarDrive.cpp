// The controls, the engine and the start.

#include "content/GameData.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/LocalizationManager.h"
#include "core/audio/AudioManager.h"
#include "engine/physics/JointTuning.h"
#include "engine/physics/WheelJointMotor.h"
#include "vehicles/DrivingMath.h"
#include "vehicles/PlayerCar.h"
#include "world/RaceHud.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

constexpr float kStepSeconds = PhysicsSimulation::kStepSeconds;
constexpr float kRevUpRate = 6; // a second
constexpr float kRevDownRate = 3;
constexpr float kAirBrakeShare = 0.05f;
constexpr float kPerfectLaunch = 0.9f;
constexpr float kLaunchTorque = 20;
constexpr float kLaunchSeconds = 2;
const b2Vec2 kJumpForce(300, 1500);

} // namespace

// The pedals are recorded before any check of revMode, because revEngine() reads accelerating
// while the wheels are left alone.
void PlayerCar::setPedals(bool gas, bool brakePedal)
{
    accelerating = gas;
    braking = brakePedal;
}

void PlayerCar::accelerate()
{
    setPedals(true, false);
    if (revMode)
        return;
    const GameData& tuning = *GameData::getInstance();
    driveWheels(maxSpeed * (!tuning.boostInAir && isBoostHeld() ? tuning.boostSpeedMultiplier : 1));
    throttleState = 1;
}

void PlayerCar::decelerate()
{
    setPedals(false, true);
    if (revMode)
        return;
    // The test is on signed world speed: at 3 m/s forwards the car brakes, while at 2 m/s, or
    // rolling backwards at 10, it drives in reverse. Reversing counts as throttle, so the engine
    // speed rises with it.
    if (chassis->GetLinearVelocity().x > kReverseBelowSpeed) {
        applyBrakes(kDecelerateAirGrace);
    } else {
        reverseWheels();
        throttleState = 1;
    }
}

void PlayerCar::brake()
{
    setPedals(false, true);
    applyBrakes(kBrakeAirGrace);
}

void PlayerCar::applyBrakes(float airGrace)
{
    // Once the flight outlasts the grace, the wheels get a twentieth of the torque: 20 becomes 1.
    // A short hop keeps the full brakes.
    holdWheels(brakeTorque * (airTime > airGrace ? kAirBrakeShare : 1));
    throttleState = 0;
}

void PlayerCar::idleEngine()
{
    setPedals(false, false);
    if (revMode)
        return;
    holdWheels(0);
    throttleState = 0;
}

void PlayerCar::driveWheels(float targetSpeed)
{
    if (wheelMotor) {
        // The shared motor gets one torque, limited by the rear wheel's speed. Without it each
        // wheel is limited by its own speed and gets its share: a distribution of 0.3 sends 30% to
        // the front.
        const float torque = maxTorque * speedLimiter(targetSpeed, rearWheel->GetAngularVelocity());
        wheelMotor->drive(torque * getTurboFactor() * getAirFactor(), -targetSpeed, kStepSeconds);
        return;
    }
    driveWheel(*frontSpring, *frontWheel, powerDistribution, targetSpeed);
    driveWheel(*rearSpring, *rearWheel, 1 - powerDistribution, targetSpeed);
}

void PlayerCar::reverseWheels()
{
    if (wheelMotor) {
        wheelMotor->drive(maxTorque * reverseLimiter(maxSpeed, frontWheel->GetAngularVelocity()), maxSpeed,
                          kStepSeconds);
        return;
    }
    reverseWheel(*frontSpring, *frontWheel, powerDistribution);
    reverseWheel(*rearSpring, *rearWheel, 1 - powerDistribution);
}

void PlayerCar::holdWheels(float torque)
{
    if (wheelMotor) {
        wheelMotor->brake(torque);
        return;
    }
    setMotor(*frontSpring, torque, 0);
    setMotor(*rearSpring, torque, 0);
}

void PlayerCar::driveWheel(b2WheelJoint& spring, const b2Body& wheel, float share, float targetSpeed) const
{
    const float torque = share * maxTorque * speedLimiter(targetSpeed, wheel.GetAngularVelocity());
    setMotor(spring, torque * getTurboFactor() * getAirFactor(), -targetSpeed);
}

void PlayerCar::reverseWheel(b2WheelJoint& spring, const b2Body& wheel, float share) const
{
    const float torque = share * maxTorque * reverseLimiter(maxSpeed, wheel.GetAngularVelocity());
    // Pressure 0 gives half the torque and pressure 1 all of it, while going forwards 0.5 is
    // already enough for all. The air factor does not apply in reverse.
    setMotor(spring, torque * (0.5f + 0.5f * turboPressure), maxSpeed);
}

void PlayerCar::boost()
{
    if (revMode || fuel <= 0)
        return;
    const float thrust = GameData::getInstance()->boostSpeedMultiplier * maxSpeed * 0.2f;
    chassis->ApplyForceToCenter(chassis->GetWorldVector({thrust, 0}), true);
}

void PlayerCar::airControl(float direction)
{
    if (airTime > 0)
        applyAirTorque(direction, airControlTorque);
}

void PlayerCar::applyAirTorque(float direction, float strength)
{
    // A definition without a positive limit gets no air torque at all, which also keeps the
    // division from zero.
    if (const float limit = definition->maxAngularVelocity; limit > 0)
        chassis->ApplyTorque(strength * airTorqueShare(direction, chassis->GetAngularVelocity() / limit), true);
}

void PlayerCar::jump()
{
    chassis->ApplyForceToCenter(kJumpForce, true);
}

void PlayerCar::updateEngineSpeed(float dt)
{
    // At idle getEngineRpm() gives 0, and the rev limit of ten times idle gives (10 - 1) / 10 =
    // 0.9. In a race, wheels turning at 50 rad/s aim for idle + 10.
    const float idle = 1 / definition->rpmScale;
    if (revMode) {
        revEngine(definition->revModeCoeff, idle, 10 * idle, dt);
        return;
    }
    const float wheelSpeed = std::abs(frontWheel->GetAngularVelocity()) * powerDistribution +
                             std::abs(rearWheel->GetAngularVelocity()) * (1 - powerDistribution);
    followEngineSpeed(idle + wheelSpeed / 5, idle, dt);
}

void PlayerCar::revEngine(float rate, float idle, float limit, float dt)
{
    engineSpeed += (accelerating ? kRevUpRate * rate : -kRevDownRate) * dt;
    engineSpeed = std::max(std::min(engineSpeed, limit), idle);
}

void PlayerCar::followEngineSpeed(float target, float idle, float dt)
{
    engineSpeed +=
        dt * (throttleState == 1 ? kRevUpRate * (target - engineSpeed) : kRevDownRate * (idle - engineSpeed));
}

float PlayerCar::getEngineRpm() const
{
    return (definition->rpmScale * engineSpeed - 1) / 10;
}

void PlayerCar::updateTurbo(float dt, bool spooling)
{
    // This has to come before the spool time is reset. That time is above zero only until the
    // first step without spooling, so the flutter sounds once per release.
    if (!spooling && flutterVolume > 0 && turboPressure > 0.6f && turboSpoolTime > 0.25f)
        playFlutter();
    turboSpoolTime = spooling ? turboSpoolTime + dt : 0;
    turboPressure = nextTurboPressure(turboPressure, maxTurboPressure, turboRate, spooling, dt);
}

void PlayerCar::playFlutter() const
{
    AudioManager* audio = AudioManager::getInstance();
    // Pressure 0.6 plays at a fifth of flutterVolume, 1.8 or more at all of it. The playback rate
    // falls as pressure rises: 2 at 0.8, 1.7 at 1.8.
    const float volume = flutterVolume * std::clamp((turboPressure - 0.3f) / 1.5f, 0.0f, 1.0f);
    audio->setEffectRate(audio->playEffect(definition->turboFlutterSound, false, volume),
                         2 - 0.3f * (turboPressure - 0.8f));
}

float PlayerCar::getTurboPressure() const
{
    return maxTurboPressure > 0 ? turboPressure / maxTurboPressure : 0;
}

void PlayerCar::enterRevMode()
{
    revMode = true;
    launchProgress = 0;
    // Tyres without friction cannot push the car while it revs; enterNormalRaceMode() gives the
    // grip back.
    for (const CarPartInfo* wheel : wheelParts)
        setTyreFriction(*wheel->body, 0);
}

void PlayerCar::enterNormalRaceMode()
{
    revMode = false;
    throttleState = 1;
    const Launch launch = rateLaunch(getEngineRpm());
    launchProgress = launch.quality;
    launchGripExponent = launch.gripExponent;
    if (launch.quality > kPerfectLaunch && hud)
        hud->showStartIndicatorMessage(localized("Perfect start!"));

    // Better launches start with faster wheels: quality 0.5 spins them at maxSpeed, quality 1 at
    // twice that. Negative is forwards.
    const float spin = -(launch.quality * maxSpeed * 2);
    for (const CarPartInfo* wheel : wheelParts) {
        wheel->body->SetAngularVelocity(spin);
        setTyreFriction(*wheel->body, baseWheelFriction);
    }
    if (wheelMotor)
        wheelMotor->drive(launch.quality * kLaunchTorque, spin, kStepSeconds);
    getSimulation()->queueJointDestruction(std::exchange(startHolder, nullptr));
}

void PlayerCar::updateLaunchGrip(float dt)
{
    if (revMode || launchProgress >= 1)
        return;
    // Progress starts at the launch's quality and gains 0.5 a second, so a quality of 0.5 needs
    // one second to reach full grip and a quality of 1 returns above. The last step sets the base
    // friction exactly.
    const float share = std::pow(launchProgress, launchGripExponent);
    launchProgress += dt / kLaunchSeconds;
    for (const CarPartInfo* wheel : wheelParts)
        setTyreFriction(*wheel->body, baseWheelFriction * (launchProgress >= 1 ? 1 : share));
}

void PlayerCar::setTyreFriction(b2Body& wheel, float friction)
{
    if (b2Fixture* tyre = wheel.GetFixtureList())
        setFriction(*tyre, friction);
}

void PlayerCar::setEngineParams(EngineParams params)
{
    const auto take = [](float& own, float given) { own = given >= 0 ? given : own; };
    take(maxSpeed, params.maxSpeed);
    take(maxTorque, params.maxTorque);
    take(maxTurboPressure, params.maxTurboPressure);
    take(turboRate, params.turboRate);
}

// Call it after readStandardParts(), since it needs both springs. From then on driveWheels(),
// reverseWheels() and holdWheels() go through this motor instead of the wheels' own.
void PlayerCar::useSharedMotor(float rearWeight, float frontWeight)
{
    wheelMotor = std::make_unique<WheelJointMotor>();
    wheelMotor->addWheel(rearSpring, rearWeight);
    wheelMotor->addWheel(frontSpring, frontWeight);
}

void PlayerCar::setPowerDistribution(float frontShare)
{
    powerDistribution = frontShare;
    if (wheelMotor) {
        wheelMotor->setWeight(rearSpring, 1);
        wheelMotor->setWeight(frontSpring, frontShare);
    }
}

void PlayerCar::setFuelTankSize(float seconds)
{
    // A tank of 50 seconds burns 100 / 50 = 2 a second. Zero or less keeps the earlier rate, which
    // is 0 for a new car.
    if (seconds > 0)
        fuelConsumption = kFullTank / seconds;
}
