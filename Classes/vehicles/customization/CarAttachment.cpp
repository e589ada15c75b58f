/*
 * Turns a physics scene from json/attachments/ into an item that can be equipped. The constructor
 * takes rarity, slot and root body from the scene's custom properties, then gives the parsed scene
 * to RubeManager under the same path from which getNode makes the picture. Equipping writes the
 * item's id into the career of each owned vehicle that has the slot.
 */
#include "vehicles/customization/CarAttachment.h"

#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/physics/RubeJson.h"
#include "progress/PlayerInfo.h"

CarAttachment::CarAttachment(const std::string& file) : Customization(Utils::getBaseName(file), Rarity::Default)
{
    definition.type = AttachmentType::PhysicsObject;
    definition.source = "json/attachments/" + file;
    nlohmann::json scene = parseJsonFile(definition.source);
    const engine::rube::CustomProperties properties(scene);
    rarity = getRarity(properties.getString("rarity", "default"));
    slot = properties.getString("slot");
    definition.rootBody = properties.getString("rootBody");
    // The scene is moved away here, so its properties have to be read before.
    RubeManager::getInstance()->addValue(definition.source, std::move(scene));
}

engine::Node* CarAttachment::getNode() const
{
    return Utils::createRubeSprites(definition.source);
}

void CarAttachment::equip() const
{
    PlayerInfo& career = *PlayerInfo::instance;
    for (const VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions()) {
        const bool fits =
            std::ranges::find(vehicle->attachments, slot, &AttachmentSlot::id) != vehicle->attachments.end();
        if (fits && career.isOwnedVehicle(vehicle->id))
            career.getCarCustomization(vehicle->id)[slot] = id;
    }
    career.save();
}
