/*
 * Sets up the shared motor and the breakable roll bar, whose strength an upgrade can replace.
 */
#include "vehicles/variants/PlayerCarAtv.h"

#include "vehicles/parts/CarScene.h"

void PlayerCarAtv::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
    useSharedMotor(0.5f, 1);
    addDetachablePart(scene, "rollcage", "rollcageJoint", 50);
    setPowerDistribution(1);
    flutterVolume = kQuietFlutter;
}

void PlayerCarAtv::setRollcageStrength(float strength)
{
    // The list must not be empty here, so setCarParts() has to run first.
    DetachablePart& rollcage = detachableParts.front();
    rollcage.health = rollcage.maxHealth = strength;
}

void PlayerCarAtv::loadSounds()
{
    PlayerCar::loadSounds();
    preloadPartSounds();
}
