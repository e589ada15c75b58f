/*
 * Finds the pictures of vehicle paints and sprite variants, shifts their hues and records the
 * player's choice. A paint works out its folder when it is built, and a transform.json there
 * redirects it to another paint's pictures with a hue shift on top. A variant has one texture and
 * no folder, and equip tells the two apart by that. The choices that equip stores are ids, which
 * getSprite later resolves to a texture.
 */
#include "vehicles/customization/CarSprite.h"

#include "content/EnumNames.h"
#include "content/vehicles/VehicleManager.h"
#include "core/json/JsonParser.h"
#include "core/render/SpriteEffects.h"
#include "engine/io/Files.h"
#include "progress/PlayerInfo.h"

using namespace engine;

namespace {

const EnumNames<SpriteTransform>& transformNames()
{
    static const EnumNames<SpriteTransform> names{"SpriteTransform",
                                                  {"none", "shiftHue", "shiftHueMasked", "shiftHueMulti"}};
    return names;
}

std::string maskOf(const std::string& file)
{
    // The mask lies beside the picture: wheel.png has wheel_mask.png.
    return file.substr(0, file.rfind('.')) + "_mask.png";
}

} // namespace

SpriteTransform getSpriteTransform(const std::string& text)
{
    return transformNames().parse(text);
}

const std::string& enumToString(SpriteTransform value)
{
    return transformNames().print(value);
}

CarSprite::CarSprite(const nlohmann::json& json) : Customization(json)
{
    JsonParser("CarSprite", json).get("texture", texture);
}

CarSprite::CarSprite(const std::string& vehicle, const std::string& paintId, Rarity itemRarity)
    : Customization(paintId, itemRarity), vehicleId(vehicle)
{
    const std::string vehicleFolder = "textures/cars/" + vehicle + "/";
    paintFolder = vehicleFolder + getRarityPath(rarity) + paintId + "/";
    // With assetPath common/blue, a rare paint red of the vehicle jeep leaves
    // textures/cars/jeep/rare/red/ for textures/cars/jeep/common/blue/. Its icon comes from there
    // too, and getNode shifts it.
    if (const std::string file = paintFolder + "transform.json"; files().exists(file)) {
        readTransform(file);
        paintFolder = vehicleFolder + assetPath + "/";
    }
    texture = paintFolder + "icon.png";
}

void CarSprite::readTransform(const std::string& file)
{
    const nlohmann::json json = parseJsonFile(file);
    const JsonParser parser("transform.json", json);
    // Read first, because it decides the form of the parameters: three numbers for ShiftHueMulti,
    // a single one, kept in x, for the other shifts, and none without a shift.
    parser.get("transform", transform, getSpriteTransform, kOptional);
    if (transform == SpriteTransform::ShiftHueMulti)
        parser.get("parameters", hueParameters);
    else if (transform != SpriteTransform::None)
        parser.get("parameters", hueParameters.x);
    parser.get("assetPath", assetPath);
}

Node* CarSprite::getNode() const
{
    Sprite* sprite = Sprite::create(texture);
    if (sprite)
        applyTransform(sprite, texture);
    return sprite;
}

void CarSprite::equip() const
{
    PlayerInfo& career = *PlayerInfo::instance;
    for (const VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions()) {
        if (!career.isOwnedVehicle(vehicle->id))
            continue;
        // Variants have a vehicleId as well, so the folder has to be tested too. A paint is stored
        // as the choice for the chassis.
        if (!paintFolder.empty() && vehicle->id == vehicleId)
            career.getCarCustomization(vehicleId)["chassis"] = id;
        // Goes by id, so one variant is put on every owned vehicle that offers the same id, for
        // each part that does.
        for (const auto& [part, variants] : vehicle->spriteVariants) {
            if (variants.contains(id))
                career.getCarCustomization(vehicle->id)[part] = id;
        }
    }
    career.save();
}

void CarSprite::applyTransform(Sprite* sprite, const std::string& file) const
{
    // Two paints can shift the same picture by different amounts; the id keeps their keys apart.
    const std::string key = file + "@" + id;
    switch (transform) {
    case SpriteTransform::ShiftHue:
        shiftSpriteHue(sprite, key, hueParameters.x);
        break;
    case SpriteTransform::ShiftHueMasked:
        shiftSpriteHueMasked(sprite, key, maskOf(file), hueParameters.x);
        break;
    case SpriteTransform::ShiftHueMulti:
        shiftSpriteHueMulti(sprite, key, maskOf(file), hueParameters);
        break;
    case SpriteTransform::None:
        break;
    }
}

// Of the content's VehicleDefinition, defined beside the variants that it reads.
std::string VehicleDefinition::getSprite(const std::string& part, const ByPart& selected, const ByPart& defaults) const
{
    // A choice counts only if the part still has a variant of that id. Otherwise the default for
    // the part is used, and without one the result is empty.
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
