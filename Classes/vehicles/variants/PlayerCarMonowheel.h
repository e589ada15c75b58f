#pragma once

#include "vehicles/variants/PlayerCarStandingRider.h"

namespace engine {
class ParticleSystem;
}

// Balances on one wheel. The pedals only lean it, and the wheel runs after the lean. The rider has a cup of coffee.
class PlayerCarMonowheel : public PlayerCarStandingRider {
public:
    void accelerate() override;
    void decelerate() override;
    void brake() override;
    void idleEngine() override;
    void jump() override;
    void airControl(float direction) override;
    void setStability(float value) override { stability = value; }
    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;

private:
    void createMudSplash();
    void press(bool gas);
    void integrateInput(float dt);
    // Radians from upright, less a part of the slope.
    float measurePosture();
    void balance(float posture);
    // Gives the demand, from -1 (back) to 1.
    float driveTowards(float posture);
    void showDemand(float demand);
    void extendRightLeg();
    void returnRightLeg();
    void updateCoffee();
    void splashCoffee();

    b2Body* coffee = nullptr;
    b2RevoluteJoint* coffeeHandJoint = nullptr;
    b2DistanceJoint* leanJointLeft = nullptr;
    b2DistanceJoint* leanJointRight = nullptr;
    engine::Node* wheelNode = nullptr;
    engine::ParticleSystem* mudSplash = nullptr;

    bool gasHeld = false; // in this step
    bool brakeHeld = false;
    bool motorHold = false;
    float gasTime = 0;
    float brakeTime = 0;
    float lean = 0; // forward is positive
    b2Vec2 groundNormal{0, 0};
    float slopeAngle = 0; // smoothed; negative uphill
    float stability = 0;
    int splashCount = 0;
};
