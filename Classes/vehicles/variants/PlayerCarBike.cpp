/*
 * Drives a two-wheeler through its rear spring's motor and uses the front one only for braking.
 * The rider's joints are collected by readBikeParts() and destroyed by releaseDeadRider().
 */
#include "vehicles/variants/PlayerCarBike.h"

#include "content/GameData.h"
#include "engine/physics/JointTuning.h"
#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarScene.h"

using namespace engine;

void PlayerCarBike::readBikeParts(CarScene& scene, std::initializer_list<const char*> riderJointNames)
{
    readStandardParts(scene);
    for (const char* name : riderJointNames)
        riderJoints.push_back(scene.joint(name));
}

void PlayerCarBike::releaseDeadRider()
{
    if (!driverDead)
        return;
    for (b2Joint* joint : riderJoints)
        destroyJoint(joint);
    // The joints are gone, so a later call must find no stale pointers.
    riderJoints.clear();
}

void PlayerCarBike::accelerate()
{
    setPedals(true, false);
    if (revMode)
        return;
    const float target = maxSpeed * (isBoostHeld() ? GameData::getInstance()->boostSpeedMultiplier : 1);
    // The brake may have left this motor on, and it would hold back the front wheel.
    frontSpring->EnableMotor(false);
    // The target is negative because a wheel rolling to the right turns clockwise.
    setMotor(*rearSpring, getDriveTorque() * hardSpeedLimiter(target, rearWheel->GetAngularVelocity()) * getAirFactor(),
             -target);
    throttleState = 1;
}

void PlayerCarBike::decelerate()
{
    setPedals(false, true);
    if (revMode)
        return;
    if (mayBrakeFrontWheel())
        frontSpring->EnableMotor(true);
    const bool reversing = chassis->GetLinearVelocity().x <= kReverseBelowSpeed;
    if (reversing)
        reverseWheels();
    else
        holdWheels(airTime > kBrakeAirGrace ? 1 : 20);
    throttleState = reversing ? 1 : 0;
}

void PlayerCarBike::idleEngine()
{
    PlayerCar::idleEngine();
    if (!revMode)
        frontSpring->EnableMotor(false);
}

void PlayerCarBike::killDriver(bool throwOut)
{
    if (throwOut)
        eject({0, ejectForce});
    // The rider has already been thrown with this bike's own force, so the base class gets false.
    PlayerCar::killDriver(false);
}
