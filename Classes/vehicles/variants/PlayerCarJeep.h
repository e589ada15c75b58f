#pragma once

#include "vehicles/PlayerCar.h"

// The first vehicle: one engine for both wheels.
class PlayerCarJeep : public PlayerCar {
protected:
    void setCarParts(CarScene& scene) override;
};
