#pragma once

#include "vehicles/PlayerCar.h"

// Its revs follow the rear wheel.
class PlayerCarPickup : public PlayerCar {
protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
};
