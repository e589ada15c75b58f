#pragma once

#include "content/objects/AttachmentDefinition.h"
#include "vehicles/customization/Customization.h"

// All hats share one physics scene, whose origin is the centre of the head, and differ in the picture.
class DriverHat : public Customization {
public:
    static constexpr const char* kScene = "json/driver-hat.json";

    DriverHat(const std::string& driver, Rarity rarity);

    // In metres, around the centre of the head.
    engine::Node* getNode() const override;
    std::string getUnlockString() const override { return "Driver hat unlocked!"; }
    Unlock_Type getType() const override { return Unlock::DRIVER_HAT; }
    void equip() const override;

    AttachmentDefinition definition;
    std::string image;
};
