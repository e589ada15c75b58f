/*
 * Adds an air brake to the race step: while braking, a force whose x part scales with horizontal
 * speed.
 */
#include "vehicles/variants/PlayerCarFwdBuggy.h"

#include "vehicles/parts/CarScene.h"

void PlayerCarFwdBuggy::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
}

void PlayerCarFwdBuggy::step(float dt)
{
    stepRace(dt);
    if (braking)
        chassis->ApplyForceToCenter({airBrake.x * chassis->GetLinearVelocity().x, airBrake.y}, true);
    updateTurbo(dt);
}
