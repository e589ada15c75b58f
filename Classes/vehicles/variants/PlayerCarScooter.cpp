/*
 * Refreshes the landing flags before the base step, so mayBrakeFrontWheel uses current contacts.
 */
#include "vehicles/variants/PlayerCarScooter.h"

#include "vehicles/parts/CarScene.h"

void PlayerCarScooter::setCarParts(CarScene& scene)
{
    readBikeParts(scene, {"rightHand-chassis", "leftHand-chassis", "pelvis-chassis", "head-chassis"});
}

void PlayerCarScooter::step(float dt)
{
    releaseDeadRider();
    checkBreaking();
    PlayerCar::step(dt);
}

void PlayerCarScooter::checkBreaking()
{
    // Once set, a flag outlasts a lost contact until airTime leaves 0.
    frontLanded = airTime == 0 && (frontLanded || touches(frontWheel, kTrackBits));
    rearLanded = airTime == 0 && (rearLanded || touches(rearWheel, kTrackBits));
}
