/*
 * Sets a driver's body apart as its own kind of unlock, while pictures and preview come from
 * DriverPart.
 */
#pragma once

#include "vehicles/customization/DriverPart.h"

class DriverBody : public DriverPart {
public:
    DriverBody(const std::string& driver, Rarity rarity);

    std::string getUnlockString() const override { return "Driver body unlocked!"; }
    Unlock_Type getType() const override { return Unlock::DRIVER_BODY; }
    void equip() const override;
};
