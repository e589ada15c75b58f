/*
 * Declares the vehicle's page of the customise scene, which works on a preview car that it is
 * handed and on the stored customization of one vehicle.
 */
#pragma once

#include "ui/menus/customize/CustomizeTab.h"

class CarSprite;
class PlayerCar;
struct AttachmentSlot;
struct VehicleDefinition;

// The body kits, paints and tyres of one vehicle.
class CustomizeVehicleTab : public CustomizeTab {
public:
    static CustomizeVehicleTab* create(VehicleDefinition* vehicle, PlayerCar* previewCar)
    {
        return engine::makeAndInit<CustomizeVehicleTab>(vehicle, previewCar);
    }
    // Returns false when the car is null or the grid can't be built.
    bool init(VehicleDefinition* definition, PlayerCar* car);

    void showVariants(const std::string& part, const std::string& header);
    void showAttachments(const AttachmentSlot& slot);

    // This and setVehiclePaint change the preview and the stored choice together.
    void setVariant(const std::string& part, const CarSprite* item);
    void setVehiclePaint(const std::string& vehicleId, const CarSprite* paint);
    // The empty id empties the slot.
    void setAttachment(const AttachmentSlot& slot, const std::string& id);

private:
    bool isEquipped(const std::string& slot, const Customization& item) const;

    VehicleDefinition* vehicle = nullptr;
    // Borrowed from the scene's preview, which must outlive any use of this page.
    PlayerCar* previewCar = nullptr;
};
