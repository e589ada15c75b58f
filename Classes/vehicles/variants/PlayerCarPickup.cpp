/*
 * Sets the revs after the race step: a rear wheel turning at 10 rad/s, either way, asks for 1 + 10
 * / 5 = 3.
 */
#include "vehicles/variants/PlayerCarPickup.h"

#include "vehicles/parts/CarScene.h"

void PlayerCarPickup::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
}

void PlayerCarPickup::step(float dt)
{
    stepRace(dt);
    if (revMode)
        revEngine(1, 1, 8, dt);
    else
        followEngineSpeed(1 + std::abs(rearWheel->GetAngularVelocity()) / 5, 1, dt);
    updateTurbo(dt);
}
