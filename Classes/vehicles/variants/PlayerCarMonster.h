#pragma once

#include "vehicles/PlayerCar.h"

// Its suspension is in plain sight: two bars and two springs are posed to follow the wheels.
class PlayerCarMonster : public PlayerCar {
public:
    // A weak turbo fills only a part of the gauge.
    float getTurboPressure() const override;

protected:
    void init() override { brakeTorque = 120; }
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    void partDetached(const std::string& name) override;

private:
    void readSuspensionSprites(const CarScene& scene);
    void poseBar(b2Body& bar, b2Vec2 chassisPoint, const b2Body& wheel, float towardsWheel) const;
    void stretchSpring(engine::Node* sprite, const b2WheelJoint& spring) const;

    b2Body* leftBar = nullptr;
    b2Body* rightBar = nullptr;
    b2Body* exhaust = nullptr; // null once broken off
    engine::Node* rearSuspensionSprite = nullptr;
    engine::Node* frontSuspensionSprite = nullptr;
    float suspensionScale = 1;
    int turboLevel = 0;
};
