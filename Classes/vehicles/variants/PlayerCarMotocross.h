#pragma once

#include "core/Utils.h"
#include "vehicles/variants/PlayerCarBike.h"

// Only the rider's hands and head are fastened. Soft forces hold his feet and hips, and let go in a high jump.
class PlayerCarMotocross : public PlayerCarBike {
public:
    PlayerCarMotocross() : PlayerCarBike(1) {}

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;

private:
    void updateDriverPose();
    // From 0 to 1.
    float getPoseStrength() const;
    void poseSwingArm();

    b2Body* swingArm = nullptr;
    b2Body* engineBlock = nullptr;
    b2Body* rightFoot = nullptr;
    b2Body* leftFoot = nullptr;
    b2Body* pelvis = nullptr;
    // Of its own, so that the same controls give the same run.
    Utils::Random tremor{1};
};
