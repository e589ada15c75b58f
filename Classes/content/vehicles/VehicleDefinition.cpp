#include "content/vehicles/VehicleDefinition.h"

#include "content/RecordListJson.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "vehicles/customization/CarSprite.h"

VehicleDefinition::VehicleDefinition(const nlohmann::json& json)
{
    const JsonParser parser("VehicleDefinition", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("description", description, kOptional);
    parser.get("vehicleIcon", vehicleIcon, kOptional);
    parser.get("rube_file", rubeFile);
    parser.get("engineSound", engineSound, kOptional);
    parser.get("turboSound", turboSound, kOptional);
    parser.get("turboFlutterSound", turboFlutterSound, kOptional);
    parser.get("impactSound", impactSound, kOptional);
    parser.get("hornSound", hornSound, kOptional);
    parser.get("fuelTank", fuelTank, kOptional);
    parser.get("vehicleUnlockRank", vehicleUnlockRank, kOptional);
    parser.get("numTyreTracks", numTyreTracks, kOptional);
    parser.get("shadowTexture", shadowTexture);
    parser.get("shadowLength", shadowLength, kOptional);
    parser.get("airTurnRate", airTurnRate, kOptional);
    parser.get("maxAngularVelocity", maxAngularVelocity, kOptional);
    parser.get("rpmScale", rpmScale, kOptional);
    parser.get("attachments", attachments, kOptional);
    parser.get("upgrades", upgrades, kOptional);
    parser.get("spriteVariants", spriteVariants, kOptional);
    parser.get("boost", boost, kOptional);
    parser.get("exhaust", exhaust, kOptional);
    parser.get("nameFloaterOffset", nameFloaterOffset, kOptional);
    parser.get("revModeCoeff", revModeCoeff, kOptional);
    parser.get("baseCCvalue", baseCCvalue, kOptional);

    for (VehicleUpgradeDefinition* upgrade : upgrades) {
        upgrade->vehicleId = id;
    }
}

VehicleUpgradeDefinition* VehicleDefinition::getUpgradeDefinition(const std::string& upgradeId) const
{
    return upgrades.find([&](const auto* upgrade) { return upgrade->id == upgradeId; });
}

std::string VehicleDefinition::getSprite(const std::string& part, const ByPart& selected, const ByPart& defaults) const
{
    const auto variants = spriteVariants.find(part);
    const auto choice = selected.find(part);
    if (variants != spriteVariants.end() && choice != selected.end()) {
        if (const auto variant = variants->second.find(choice->second); variant != variants->second.end()) {
            return variant->second->texture;
        }
    }
    const auto fallback = defaults.find(part);
    return fallback == defaults.end() ? "" : fallback->second;
}

std::string VehicleDefinition::getLocalizedName() const
{
    return localized(name);
}

std::string VehicleDefinition::getLocalizedDescription() const
{
    return localized(description);
}
