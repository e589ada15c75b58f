/*
 * Reads the standard parts and sets up the shared motor.
 */
#include "vehicles/variants/PlayerCarJeep.h"

#include "vehicles/parts/CarScene.h"

void PlayerCarJeep::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
    useSharedMotor(1, 1);
    flutterVolume = 1;
}
