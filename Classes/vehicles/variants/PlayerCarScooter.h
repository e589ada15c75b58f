#pragma once

#include "vehicles/variants/PlayerCarBike.h"

// After a jump, its front wheel brakes only once it has landed.
class PlayerCarScooter : public PlayerCarBike {
public:
    PlayerCarScooter() : PlayerCarBike(10) {}

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    float getDriveTorque() const override { return maxTorque * getTurboFactor(); }
    bool mayBrakeFrontWheel() const override { return frontLanded; }

private:
    void checkBreaking();

    // Each wheel, since the last jump.
    bool frontLanded = false;
    bool rearLanded = false;
};
