/*
 * Differs from body and legs in that its picture goes to a sprite not named after the part, hence
 * the override of applyTo.
 */
#pragma once

#include "vehicles/customization/DriverPart.h"

class DriverHead : public DriverPart {
public:
    DriverHead(const std::string& driver, Rarity rarity);

    std::string getUnlockString() const override { return "Driver head unlocked!"; }
    Unlock_Type getType() const override { return Unlock::DRIVER_HEAD; }
    void equip() const override;
    // Dresses the sprite "headIcon".
    void applyTo(engine::Node* node) const override;
};
