#pragma once

#include "vehicles/PlayerCar.h"

// The brake pedal also opens an air brake.
class PlayerCarFwdBuggy : public PlayerCar {
protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
};
