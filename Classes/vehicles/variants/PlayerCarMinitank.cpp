/*
 * Drives five wheels alike and wraps a chain track around them. setCarParts() collects the wheels
 * and builds the track from their nodes, and the overrides for driving, reversing and holding loop
 * over the same list. Each step moves the track's texture by the spin of the wheels on the ground.
 */
#include "vehicles/variants/PlayerCarMinitank.h"

#include "engine/physics/JointTuning.h"
#include "vehicles/parts/CarScene.h"
#include "vehicles/parts/ChainTrack.h"

using namespace engine;

void PlayerCarMinitank::setCarParts(CarScene& scene)
{
    std::vector<Node*> trackNodes;
    for (int i = 1; i <= ChainTrack::kMinitankWheels; ++i) {
        const std::string number = std::to_string(i);
        trackWheels.push_back({scene.body("wheel" + number), scene.joint<b2WheelJoint>("spring" + number)});
        trackNodes.push_back(scene.node(*carNode, "wheel" + number));
    }
    chassis = scene.body("chassis");
    // The names count from 1 but the list from 0, so index 1 is "wheel2" and index 3 is "wheel4".
    // These two stand in wherever code expects a rear and a front wheel.
    rearWheel = trackWheels[1].body;
    rearSpring = trackWheels[1].spring;
    frontWheel = trackWheels[3].body;
    frontSpring = trackWheels[3].spring;
    driverBody = scene.body("driverBody");
    driverHead = scene.body("driverHead");
    turretJoint = scene.joint("turretDistanceJoint");
    chassisBack = scene.body("chassisBack");

    track = ChainTrack::create(trackNodes, getSimulation(), false, ChainTrack::kMinitankTexture);
    carNode->addChild(track, -1);
    addBendDetachablePart(scene, "turret", "turretJoint", -0.6f, 1);
    flutterVolume = kQuietFlutter;
}

void PlayerCarMinitank::driveWheels(float targetSpeed)
{
    for (const TrackWheel& wheel : trackWheels)
        driveWheel(*wheel.spring, *wheel.body, 1, targetSpeed);
}

void PlayerCarMinitank::reverseWheels()
{
    for (const TrackWheel& wheel : trackWheels)
        reverseWheel(*wheel.spring, *wheel.body, 1);
}

void PlayerCarMinitank::holdWheels(float torque)
{
    for (const TrackWheel& wheel : trackWheels)
        setMotor(*wheel.spring, torque, 0);
}

void PlayerCarMinitank::step(float dt)
{
    updateTurbo(dt);
    moveTrack(dt);
    // This body is placed on the chassis anew each step, so it can't drift away.
    chassisBack->SetTransform(chassis->GetPosition(), chassis->GetAngle());
    stepRace(dt);
}

void PlayerCarMinitank::moveTrack(float dt)
{
    float grounded = 0;
    float spin = 0;
    for (const TrackWheel& wheel : trackWheels) {
        if (touches(wheel.body, kGroundBits)) {
            ++grounded;
            spin += wheel.body->GetAngularVelocity();
        }
        wheel.body->SetAngularDamping(0.2f);
    }
    // The mean spin counts, so the number of wheels on the ground doesn't change the pace. Three
    // wheels at -10 rad/s and a dt of 0.02 give 10 * 0.02 * 0.7 = 0.14.
    track->addTrackMovement(grounded > 0 ? -spin / grounded * dt * 0.7f : frontWheel->GetAngularVelocity());
}

void PlayerCarMinitank::partDetached(const std::string&)
{
    // The member is cleared in the same statement, so no pointer to the destroyed joint stays
    // behind.
    destroyJoint(std::exchange(turretJoint, nullptr));
}
