/*
 * Installs the factory that turns a JSON entry of a vehicle definition into a CarSprite.
 */
#include "vehicles/ContentHooks.h"

#include "content/vehicles/VehicleDefinition.h"
#include "vehicles/customization/CarSprite.h"

void lendVehiclesToContent()
{
    VehicleDefinition::readSpriteVariant = [](const nlohmann::json& entry) {
        return std::make_shared<CarSprite>(entry);
    };
}
