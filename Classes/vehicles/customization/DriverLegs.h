/*
 * Sets a driver's legs apart as their own kind of unlock, while pictures and preview come from
 * DriverPart.
 */
#pragma once

#include "vehicles/customization/DriverPart.h"

class DriverLegs : public DriverPart {
public:
    DriverLegs(const std::string& driver, Rarity rarity);

    std::string getUnlockString() const override { return "Driver legs unlocked!"; }
    Unlock_Type getType() const override { return Unlock::DRIVER_LEGS; }
    void equip() const override;
};
