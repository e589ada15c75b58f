/*
 * Wears down the roll cage in the contact callback and breaks it off later, in the step, because
 * Box2D's world is locked during callbacks. Once the joint is null, both places ignore the cage.
 */
#include "vehicles/variants/PlayerCarSuperJeep.h"

#include "core/audio/AudioManager.h"
#include "vehicles/parts/CarScene.h"

void PlayerCarSuperJeep::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
    useSharedMotor(1, 1);
    rollcage = scene.body("rollcage");
    rollcageJoint = scene.joint("rollcageJoint");
    addDetachablePart(scene, "lamp", "lampJoint", 1, kPipeDetachSound);
    setPowerDistribution(0.5f);
    flutterVolume = kQuietFlutter;
}

void PlayerCarSuperJeep::loadSounds()
{
    PlayerCar::loadSounds();
    preloadPartSounds();
}

void PlayerCarSuperJeep::onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                                   const b2ContactImpulse* impulse)
{
    PlayerCar::onImpulse(other, own, otherFixture, contact, impulse);
    if (!rollcageJoint || own->GetBody() != rollcage)
        return;
    // Only the first contact point counts. Weak hits and those within the cooldown make no sound
    // but still do damage.
    rollcageHealth -= impulse->normalImpulses[0];
    if (rollcageCooldown <= 0 && impulse->normalImpulses[0] > 1) {
        AudioManager::getInstance()->playEffect(kPartHitSound);
        rollcageCooldown = kPartHitCooldownSeconds;
    }
}

void PlayerCarSuperJeep::step(float dt)
{
    PlayerCar::step(dt);
    // Exactly 0 still holds: from 25, hits of 10 and 15 leave the cage on, and the next one takes
    // it.
    if (rollcageJoint && rollcageHealth < 0)
        breakOff(std::exchange(rollcageJoint, nullptr), rollcage, kPartDetachSound);
    if (rollcageCooldown > 0)
        rollcageCooldown -= dt;
}
