/*
 * Reads an upgrade and its effects from JSON, then gives the effects their level count. The
 * vehicleId stays empty until VehicleDefinition sets it.
 */
#include "content/vehicles/VehicleUpgradeDefinition.h"

#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"

VehicleUpgradeDefinition::VehicleUpgradeDefinition(const nlohmann::json& json)
{
    const JsonParser parser("VehicleUpgradeDefinition", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("description", description, kOptional);
    parser.get("icon", icon);
    parser.get("max_levels", maxLevels);
    parser.get("upgrade_price_tier", upgradePriceTier);
    parser.get("upgrade_effects", upgradeEffects);
    parser.get("upgradePValues", upgradePValues);

    // This has to follow the reading of both max_levels and upgrade_effects, since a from/to
    // sequence gets its size from its owner.
    for (UpgradeEffectDefinition& effect : upgradeEffects) {
        effect.setLevelCount(maxLevels);
    }
}

std::string VehicleUpgradeDefinition::getLocalizedName() const
{
    return localized(name);
}

std::string VehicleUpgradeDefinition::getLocalizedDescription() const
{
    return localized(description);
}
