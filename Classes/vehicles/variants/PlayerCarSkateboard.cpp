/*
 * Turns the pedals into kicks, crouches and braking for a board without an engine. The control
 * methods choose motor speeds and the rider's posture, while updateKick, run from onSimulate
 * before the base class, decides whether the motors are on at all. A kick needs the gas held and
 * the right foot on the ground, and its time runs out after kKickSeconds. The rolling sound starts
 * and stops with the contact of the wheels.
 */
#include "vehicles/variants/PlayerCarSkateboard.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/audio/AudioManager.h"
#include "vehicles/ButtonType.h"
#include "vehicles/parts/CarScene.h"
#include "world/RaceHud.h"

namespace {

constexpr float kKickSeconds = 0.8f;
constexpr float kTuckAboveSpeed = 10; // m/s

} // namespace

void PlayerCarSkateboard::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readRider(scene);
}

void PlayerCarSkateboard::postInit()
{
    if (hud)
        hud->setMetersVisible(false);
}

float PlayerCarSkateboard::getEngineRpm() const
{
    // The speed is cut to whole metres per second first: 7.9 m/s gives 0.7 of the scale, and 10 or
    // more gives all of it.
    return definition->rpmScale * std::min(std::trunc(chassis->GetLinearVelocity().Length()) / 10, 1.0f);
}

void PlayerCarSkateboard::accelerate()
{
    // The posture calls below use joints that are destroyed when the rider is released.
    if (isRiderReleased())
        return;
    setPedals(true, false);
    if (revMode)
        return;
    driveWheels(maxSpeed);
    // kickActive comes from the latest updateKick, which also switches these motors on or off.
    for (b2WheelJoint* spring : {frontSpring, rearSpring})
        spring->SetMotorSpeed(kickActive ? -maxSpeed : 0);
    throttleState = 1;
    duck(0.6f);
    // The leg comes back by 0.06 a call, so from a full rope of 1 it takes 17 calls to reach the
    // least length.
    if (kickTime > kKickSeconds)
        returnRightLeg();
    else
        extendRightLeg();
}

void PlayerCarSkateboard::decelerate()
{
    if (isRiderReleased())
        return;
    setPedals(false, true);
    if (revMode)
        return;
    holdWheels(airTime > kDecelerateAirGrace ? 0.5f : 10);
    throttleState = 0;
    duck(0.35f);
    extendRightLeg();
}

void PlayerCarSkateboard::brake()
{
    setPedals(false, true);
    if (!revMode)
        PlayerCar::brake();
}

void PlayerCarSkateboard::idleEngine()
{
    PlayerCar::idleEngine();
    if (revMode || isRiderReleased())
        return;
    if (chassis->GetLinearVelocity().Length() > kTuckAboveSpeed)
        duck(0.4f);
    else
        stand();
    returnRightLeg();
}

void PlayerCarSkateboard::jump()
{
    if (!revMode)
        chassis->ApplyForceToCenter({10, 150}, true);
}

void PlayerCarSkateboard::doubleTap(ButtonType button)
{
    if (button == ButtonType::Gas && airTime == 0)
        jump();
}

void PlayerCarSkateboard::onSimulate(double dt)
{
    releaseDeadRider();
    // In rev mode brake() only sets the pedals.
    if (revMode)
        brake();
    updateKick(static_cast<float>(dt));
    PlayerCar::onSimulate(dt);
}

void PlayerCarSkateboard::updateKick(float dt)
{
    // Letting go of the gas resets the time, so the next press can kick again. A foot that lands
    // late gets only what is left of the 0.8 seconds.
    kickTime = accelerating ? kickTime + dt : 0;
    kickActive = accelerating && kickTime < kKickSeconds && touches(rightFoot, kGroundBits);
    if (kickActive) {
        kickTotal += dt;
        // Scaled by the step: at 60 steps a second the force is 0.8.
        driverHead->ApplyForceToCenter({0.8f * 60 * dt, 0}, true);
        AudioManager::getInstance()->playEffectTimeLimited(0.5f, "sfx_skateboard_kick");
    }
    if (braking)
        driverHead->ApplyForceToCenter({-0.02f * 60 * dt, 0}, true);
    for (b2WheelJoint* spring : {frontSpring, rearSpring})
        spring->EnableMotor(kickActive || braking);
}

void PlayerCarSkateboard::step(float dt)
{
    if (engineEvent)
        updateRollingSound();
    PlayerCar::step(dt);
}

void PlayerCarSkateboard::updateRollingSound()
{
    constexpr std::uint32_t kRollsOn = kGroundBits | categoryOf(kSceneSolid);
    const bool rolling = touches(rearWheel, kRollsOn) || touches(frontWheel, kRollsOn);
    // Acts only when contact and sound disagree, so the event is not restarted on every step.
    if (rolling && !engineEvent->isRunning()) {
        engineEvent->start();
        impactEvent->setParameter("impulse", 10);
    } else if (!rolling && engineEvent->isRunning()) {
        engineEvent->stop();
    }
}
