/*
 * Holds a loosely fastened rider in his riding pose with forces and lays the swing arm between
 * engine and rear wheel. Each step first lets a dead rider go, then runs the race step, and only
 * then applies the forces, scaled by how high and how fast the bike is falling. The arm is placed
 * by hand from where the two bodies are.
 */
#include "vehicles/variants/PlayerCarMotocross.h"

#include "vehicles/parts/CarScene.h"
#include "world/physics/PhysicsSimulation.h"

namespace {

constexpr float kSwingArmTilt = -0.34906584f; // of its picture

// A spring and a damper that pull the body towards the offset from the anchor, in world axes.
void applyBodyForce(b2Body& body, const b2Body& anchor, b2Vec2 offset, float stiffness, float damping)
{
    // Zero when the body is exactly at its offset. The damping uses the speed relative to the
    // anchor, so the bike's own speed does not drag the rider back.
    const b2Vec2 error = offset - (body.GetPosition() - anchor.GetPosition());
    body.ApplyForceToCenter(stiffness * error - damping * (body.GetLinearVelocity() - anchor.GetLinearVelocity()),
                            true);
}

} // namespace

void PlayerCarMotocross::setCarParts(CarScene& scene)
{
    readBikeParts(scene, {"hand", "hand2", "headJoint"});
    swingArm = scene.body("body0");
    engineBlock = scene.body("engine");
    rightFoot = scene.body("foot_r");
    leftFoot = scene.body("foot_l");
    pelvis = scene.body("pelvis");
}

void PlayerCarMotocross::step(float dt)
{
    releaseDeadRider();
    stepRace(dt);
    if (!driverDead)
        updateDriverPose();
    poseSwingArm();
    updateTurbo(dt);
}

void PlayerCarMotocross::updateDriverPose()
{
    const float strength = getPoseStrength();
    applyBodyForce(*rightFoot, *engineBlock, {0, -0.1f}, strength * (0.3f + tremor(0.0f, 0.1f)), strength * 0.02f);
    applyBodyForce(*leftFoot, *engineBlock, {0, -0.1f}, strength * (0.45f + tremor(0.0f, 0.1f)), strength * 0.025f);
    applyBodyForce(*pelvis, *chassis, {-0.15f, 0.45f}, strength * 0.5f, strength * 0.02f);
}

// Above 2 m the strength follows the fall: rising gives 0, falling at 10 m/s gives 0.5, and 20 m/s
// or more gives 1. Short hops and a ray that finds no ground keep full strength.
float PlayerCarMotocross::getPoseStrength() const
{
    if (airTime <= 0.1f)
        return 1;
    const b2Vec2 from = chassis->GetPosition();
    const RayCastHit ground = getSimulation()->rayCastNearest(
        from, from - b2Vec2(0, 1000), kGroundBits | categoryOf(Type::Collectible), SubType::Overhead, true);
    const bool high = ground.object && b2Distance(ground.point, from) > 2;
    return high ? std::clamp(-chassis->GetLinearVelocity().y / 20, 0.0f, 1.0f) : 1;
}

void PlayerCarMotocross::poseSwingArm()
{
    const b2Vec2 line = chassis->GetLocalVector(engineBlock->GetPosition() - rearWheel->GetPosition());
    swingArm->SetTransform(0.5f * (engineBlock->GetPosition() + rearWheel->GetPosition()),
                           std::atan2(line.y, line.x) + kSwingArmTilt + engineBlock->GetAngle());
}
