#pragma once

#include "vehicles/PlayerCar.h"

// The plainest of them. The driver stays in his seat.
class PlayerCarTractor : public PlayerCar {
protected:
    void setCarParts(CarScene& scene) override { readStandardParts(scene); }
};
