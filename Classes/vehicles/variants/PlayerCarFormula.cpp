/*
 * Presses the car down by a force that depends on its speed and on the spoilers still attached.
 * Each spoiler is registered as a bendable part and also kept in a list, which step() reads and
 * partDetached() updates.
 */
#include "vehicles/variants/PlayerCarFormula.h"

#include "vehicles/DrivingMath.h"
#include "vehicles/parts/CarScene.h"

void PlayerCarFormula::setCarParts(CarScene& scene)
{
    readStandardParts(scene);
    readDriverJoints(scene);
    // The wheel pointers are copied into the spoilers, so readStandardParts() must have set them
    // by now.
    addSpoiler(scene, {"rearSpoiler", 0.4f, -0.5f, rearWheel, nullptr}, 0.8f);
    addSpoiler(scene, {"frontSpoiler", 0.4f, 0.5f, frontWheel, nullptr}, 1.1f);
}

void PlayerCarFormula::addSpoiler(CarScene& scene, Spoiler spoiler, float bendLimit)
{
    const std::string jointName = std::string(spoiler.name) + "Joint";
    addBendDetachablePart(scene, spoiler.name, jointName, -bendLimit, bendLimit);
    spoiler.joint = dynamic_cast<b2RevoluteJoint*>(scene.findJoint(jointName));
    spoilers.push_back(spoiler);
}

void PlayerCarFormula::step(float dt)
{
    stepRace(dt);
    applyDownforce();
    updateTurbo(dt);
}

void PlayerCarFormula::applyDownforce()
{
    const float factor = downforceFactor(chassis->GetLinearVelocity().LengthSquared());
    // With both spoilers the share is 0.2 + 0.4 + 0.4 = 1 and the shifts cancel out. Without the
    // rear one it is 0.6, acting 0.5 m further forward.
    float share = 0.2f;
    b2Vec2 point = chassis->GetWorldCenter();
    for (const Spoiler& spoiler : spoilers) {
        if (spoiler.joint) {
            chassis->ApplyTorque(3 * factor * spoiler.joint->GetJointAngle(), true);
            share += spoiler.downforceShare;
            point.x += spoiler.shift;
        }
    }
    chassis->ApplyForce({0, -share * downforce * factor * std::cos(chassis->GetAngle())}, point, true);
}

void PlayerCarFormula::partDetached(const std::string& name)
{
    for (Spoiler& spoiler : spoilers) {
        if (spoiler.name != name)
            continue;
        // applyDownforce() must not read the angle of a joint that has broken off.
        spoiler.joint = nullptr;
        if (const b2Fixture* tyre = spoiler.wheel->GetFixtureList())
            setTyreFriction(*spoiler.wheel, tyre->GetFriction() / 2);
        maxSpeed *= 0.96f;
        sendPartBehind(name);
    }
}
