#pragma once

#include "content/objects/AttachmentDefinition.h"
#include "vehicles/customization/Customization.h"

// A physics scene that is welded to one of a vehicle's attachment slots.
class CarAttachment : public Customization {
public:
    // A file of json/attachments/.
    explicit CarAttachment(const std::string& file);

    engine::Node* getNode() const override;
    std::string getUnlockString() const override { return "Vehicle attachment unlocked!"; }
    Unlock_Type getType() const override { return Unlock::CAR_ATTACHMENT; }
    void equip() const override;

    AttachmentDefinition definition;
    std::string slot;
};
