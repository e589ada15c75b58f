/*
 * Reads one vehicle's JSON into a definition with its attachments, upgrades, boost, exhaust and
 * sprite variants, and answers upgrade and text lookups on it. The variants depend on the static
 * readSpriteVariant hook. It has to be set before a definition is built, because only the
 * constructor reads them.
 */
#include "content/vehicles/VehicleDefinition.h"

#include "content/RecordListJson.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"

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
    // The raw JSON is handed on here, since the sprites are made by the hook and not by the
    // parser.
    if (const nlohmann::json* variants = parser.find("spriteVariants", kOptional))
        readSpriteVariants(*variants);
    parser.get("boost", boost, kOptional);
    parser.get("exhaust", exhaust, kOptional);
    parser.get("nameFloaterOffset", nameFloaterOffset, kOptional);
    parser.get("revModeCoeff", revModeCoeff, kOptional);
    parser.get("baseCCvalue", baseCCvalue, kOptional);

    // An upgrade does not read a vehicle id from its own JSON, so the link back is set here, once
    // both the id and the upgrades have been read.
    for (VehicleUpgradeDefinition* upgrade : upgrades) {
        upgrade->vehicleId = id;
    }
}

VehicleUpgradeDefinition* VehicleDefinition::getUpgradeDefinition(const std::string& upgradeId) const
{
    return upgrades.find([&](const auto* upgrade) { return upgrade->id == upgradeId; });
}

// Expects variants grouped by part: an entry "red" under "body" ends up as
// spriteVariants["body"]["red"]. If the outer value is no map, the member is left as it was.
void VehicleDefinition::readSpriteVariants(const nlohmann::json& byPart)
{
    if (!requireJsonMap(byPart))
        return;
    spriteVariants.clear();
    for (const auto& part : byPart.items()) {
        // The part is entered before its value is checked, so a part with a bad value, or one read
        // without the hook, still has an empty map.
        Variants& variants = spriteVariants[part.key()];
        // Checked even where nothing can make the sprites, as in a catalogue read without the vehicles.
        if (requireJsonMap(part.value()) && readSpriteVariant) {
            for (const auto& variant : part.value().items())
                variants.emplace(variant.key(), readSpriteVariant(variant.value()));
        }
    }
}

std::string VehicleDefinition::getLocalizedName() const
{
    return localized(name);
}

std::string VehicleDefinition::getLocalizedDescription() const
{
    return localized(description);
}
