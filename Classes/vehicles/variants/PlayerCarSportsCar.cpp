/*
 * Presses the car down as it gains speed and lets the hood swing once something has hit it. The
 * downforce is added after the race step. The hood starts with the limits given in setCarParts,
 * and its first impulse in a race swaps them for others.
 */
#include "vehicles/variants/PlayerCarSportsCar.h"

#include "engine/physics/Box2DMath.h"
#include "progress/PlayerInfo.h"
#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarScene.h"
#include "world/RaceHud.h"

using namespace engine;

void PlayerCarSportsCar::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    driverJoints.push_back(scene.joint("driverBodyChassis"));
    readDriverJoints(scene);
    hood = scene.body("hood");
    addDetachablePart(scene, "window", "windowJoint", 10);
    addBendDetachablePart(scene, "hood", "hoodJoint", -80 / kDegreesPerRadian, 10 / kDegreesPerRadian);
}

void PlayerCarSportsCar::loadSounds()
{
    PlayerCar::loadSounds();
    preloadPartSounds();
}

void PlayerCarSportsCar::step(float dt)
{
    stepRace(dt);
    const float factor = downforceFactor(chassis->GetLinearVelocity().LengthSquared());
    // The force stays on the world's y axis: full when level, none at 90 degrees, and upwards when
    // the car is upside down.
    const b2Vec2 force(0, -downforce * factor * std::cos(chassis->GetAngle()));
    chassis->ApplyForceToCenter(force, true);
    if (hud && PlayerInfo::instance->debugMode)
        hud->drawDebugVector(10.0f * toVec2(force), {});
    updateTurbo(dt);
}

void PlayerCarSportsCar::onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                                   const b2ContactImpulse* impulse)
{
    if (!raceLayer)
        return;
    // The exchange lets only the first impulse through, however weak.
    if (own->GetBody() == hood && std::exchange(hoodLatched, false)) {
        // The cast also gives null if no joint is found.
        if (auto* hinge = dynamic_cast<b2RevoluteJoint*>(getJointByName("hoodJoint")))
            hinge->SetLimits(-70 / kDegreesPerRadian, 0);
    }
    PlayerCar::onImpulse(other, own, otherFixture, contact, impulse);
}
