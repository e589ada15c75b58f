/*
 * Checks each impulse on the truck against its two fragile parts and queues the joint of one that
 * is hit too hard. There is no stored damage: weak knocks never add up. The step makes the revs
 * follow the rear wheel.
 */
#include "vehicles/variants/PlayerCarTruck.h"

#include "engine/io/Log.h"
#include "vehicles/parts/CarScene.h"

void PlayerCarTruck::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    fragileParts = {{"COCKPIT", scene.body("cockpitTop"), scene.joint("cockpitJoint")},
                    {"EXHAUST", scene.body("exhaustPipe"), scene.joint("jointExhaust")}};
}

void PlayerCarTruck::step(float dt)
{
    stepRace(dt);
    followEngineSpeed(1 + std::abs(rearWheel->GetAngularVelocity()) / 5, 1, dt);
    updateTurbo(dt);
}

void PlayerCarTruck::onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                               const b2ContactImpulse* impulse)
{
    if (!raceLayer)
        return;
    PlayerCar::onImpulse(other, own, otherFixture, contact, impulse);
    for (FragilePart& part : fragileParts) {
        if (part.joint && part.body == own->GetBody())
            knock(part, *impulse);
    }
}

void PlayerCarTruck::knock(FragilePart& part, const b2ContactImpulse& impulse)
{
    constexpr float kBreakingImpulse = 2;
    for (int i = 0; i < impulse.count; ++i) {
        // Friction counts too: 1.5 along the normal and 1.5 across it make about 2.12, which
        // breaks the part. Exactly 2 does not.
        if (std::hypot(impulse.normalImpulses[i], impulse.tangentImpulses[i]) <= kBreakingImpulse)
            continue;
        engine::log("%s IMPULSES %f,%f", part.label, impulse.normalImpulses[i], impulse.tangentImpulses[i]);
        // Box2D forbids destroying a joint inside this callback, so it is queued. Clearing the
        // pointer keeps a second contact point from queueing it twice.
        if (part.joint)
            jointsToDestroy.push_back(std::exchange(part.joint, nullptr));
    }
}
