/*
 * Poses the rider by changing the lengths of his joints, never by moving his body. readRider must
 * run before the rest, as it fills in the joints that the posture and rope methods use without a
 * check. Death destroys those in riderJoints, after which subclasses must leave the postures
 * alone.
 */
#include "vehicles/variants/PlayerCarStandingRider.h"

#include "engine/physics/JointTuning.h"
#include "vehicles/parts/CarScene.h"

using namespace engine;

void PlayerCarStandingRider::readRider(CarScene& scene)
{
    const auto distance = [&](const char* name) { return scene.joint<b2DistanceJoint>(name); };
    rightFoot = scene.body("rightFoot");
    leftLegJoint = scene.joint<b2RevoluteJoint>("leftLegJoint");
    headDistances = {distance("distanceHead"), distance("distanceHead2")};
    pelvisDistance = distance("distancePelvis");
    rightFootRopes = {distance("rightFootJoint"), distance("rightFootJoint2")};
    // leftLegJoint is not in this list, so it outlives the release.
    riderJoints = {rightFootRopes[0], rightFootRopes[1], scene.joint("leftFootJoint"),
                   headDistances[0],  headDistances[1],  pelvisDistance};
}

bool PlayerCarStandingRider::releaseDeadRider()
{
    // While he lives, the exchange is not reached. After his death it makes sure that the joints
    // are destroyed only once.
    if (!driverDead || std::exchange(riderReleased, true))
        return false;
    for (b2Joint* joint : riderJoints)
        destroyJoint(joint);
    return true;
}

void PlayerCarStandingRider::duck(float depth)
{
    setPosture(55, depth);
}

void PlayerCarStandingRider::stand()
{
    setPosture(0, 0);
}

void PlayerCarStandingRider::setPosture(float kneeLimit, float depth)
{
    leftLegJoint->SetLimits(-120, kneeLimit);
    // duck(0.6f) gives 1.9 here and 0.65 for the pelvis.
    setHeadDistance(2.5f - depth);
    setRestLength(*pelvisDistance, 1.25f - depth);
}

void PlayerCarStandingRider::setHeadDistance(float length)
{
    for (b2DistanceJoint* spring : headDistances)
        setRestLength(*spring, length);
}

void PlayerCarStandingRider::setRopeLength(float length)
{
    for (b2DistanceJoint* rope : rightFootRopes)
        rope->SetMaxLength(length);
}

void PlayerCarStandingRider::shortenRopes(float amount)
{
    // The lower bound keeps repeated calls from reaching zero or a negative length.
    for (b2DistanceJoint* rope : rightFootRopes)
        rope->SetMaxLength(std::clamp(rope->GetMaxLength() - amount, 0.01f, 1.0f));
}
