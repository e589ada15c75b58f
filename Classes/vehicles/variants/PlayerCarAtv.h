#pragma once

#include "vehicles/PlayerCar.h"

// Strong brakes, and a roll bar that can break off.
class PlayerCarAtv : public PlayerCar {
public:
    void setRollcageStrength(float strength) override;

protected:
    void init() override { brakeTorque = 80; }
    void setCarParts(CarScene& scene) override;
    void loadSounds() override;
};
