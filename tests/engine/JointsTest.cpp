/*
 * Builds small Box2D worlds without gravity and checks how torque is shared between wheels and how
 * joints are retuned. One heavy chassis carries the joints, and wheels differ only in density, so
 * that one spins up at once where another resists.
 */
#include "engine/physics/JointTuning.h"
#include "engine/physics/WheelJointMotor.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Joints : testing::Test {
    b2Body* addDisc(float density)
    {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2CircleShape disc;
        disc.m_radius = 1;
        b2Body* body = world.CreateBody(&definition);
        // Sensors do not collide, so discs that lie on one another do not push each other apart.
        body->CreateFixture(&disc, density)->SetSensor(true);
        return body;
    }

    b2WheelJoint* addWheel(float density)
    {
        b2WheelJointDef wheel;
        wheel.Initialize(chassis, addDisc(density), {0, 0}, {0, 1});
        wheel.enableMotor = true;
        b2LinearStiffness(wheel.stiffness, wheel.damping, 4, 0.7f, wheel.bodyA, wheel.bodyB);
        return static_cast<b2WheelJoint*>(world.CreateJoint(&wheel));
    }

    b2World world{{0, 0}};
    // Must come after the world, in which it is made.
    b2Body* chassis = addDisc(1000);
};

} // namespace

TEST_F(Joints, ASharedMotorGivesTheGrippingWheelWhatTheSpinningOneLeaves)
{
    b2WheelJoint* spinning = addWheel(0.001f);
    b2WheelJoint* gripping = addWheel(100);
    WheelJointMotor motor;
    motor.addWheel(spinning, 1);
    motor.addWheel(gripping, 1);
    for (int step = 0; step < 10; ++step) {
        motor.drive(40, -10, 1.0f / 60);
        world.Step(1.0f / 60, 8, 3);
    }
    // Its own half, and half of the rest that the first wheel has not taken.
    EXPECT_NEAR(gripping->GetMaxMotorTorque(), 25, 0.1);
    EXPECT_NEAR(spinning->GetMaxMotorTorque(), 10, 0.1);

    motor.brake(30);
    // Braking splits the 30 evenly.
    EXPECT_EQ(gripping->GetMaxMotorTorque(), 15);
    EXPECT_EQ(gripping->GetMotorSpeed(), 0);
}

TEST_F(Joints, ANewDampingRatioKeepsTheFrequency)
{
    b2WheelJoint* wheel = addWheel(1);
    const float stiffness = wheel->GetStiffness();
    const float damping = wheel->GetDamping();
    setDampingRatio(*wheel, 1.4f);
    EXPECT_EQ(wheel->GetStiffness(), stiffness);
    // Damping is twice the mass times ratio times angular frequency, and stiffness has no ratio in
    // it, so going from 0.7 to 1.4 doubles the one and leaves the other.
    EXPECT_NEAR(wheel->GetDamping(), 2 * damping, 1e-2);
}

TEST_F(Joints, ARodGrowsAndShrinks)
{
    b2DistanceJointDef definition;
    definition.Initialize(chassis, addDisc(1), {0, 0}, {1, 0});
    auto& rod = *static_cast<b2DistanceJoint*>(world.CreateJoint(&definition));
    // Box2D keeps the minimum at or below the maximum, so growing needs the maximum moved first
    // and shrinking the minimum; both ways are tried.
    for (const float length : {1.3f, 0.7f}) {
        setRestLength(rod, length);
        EXPECT_EQ(rod.GetMinLength(), length);
        EXPECT_EQ(rod.GetMaxLength(), length);
    }
}
