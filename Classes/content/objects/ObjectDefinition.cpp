/*
 * Reads an object's look, body and components from JSON, and loads the textures that the look
 * needs. Component entries are matched by type against componentReaders while the constructor
 * runs, so the readers must be registered before definitions are read. preloadTextures later
 * chooses between a single image and a sheet with its animations.
 */
#include "content/objects/ObjectDefinition.h"

#include "content/RecordListJson.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrame.h"

namespace {

// Components of an unknown type are passed over.
std::vector<std::unique_ptr<ComponentDefinition>> readComponents(const nlohmann::json& list)
{
    std::vector<std::unique_ptr<ComponentDefinition>> components;
    if (requireJsonArray(list)) {
        for (const nlohmann::json& element : list) {
            const nlohmann::json& type = getJsonMember(element, "type");
            // A type that is not a string is looked up as an empty name, because get would throw
            // on it.
            const auto reader = componentReaders.find(type.is_string() ? type.get<std::string>() : "");
            if (reader != componentReaders.end()) {
                components.push_back(reader->second(element));
            }
        }
    }
    return components;
}

} // namespace

ObjectDefinition::ObjectDefinition(const nlohmann::json& json)
{
    const JsonParser parser("ObjectDefinition", json);
    parser.get("sprite", sprite);
    parser.get("additionalSprites", additionalSprites, kOptional);
    // This stands between the two reads on purpose: sprite must be known by now, and a fullSprite
    // key may still replace it. Without that key both name the same image.
    fullSprite = sprite;
    parser.get("fullSprite", fullSprite, kOptional);
    parser.get("spriteSheet", spriteSheet, kOptional);
    parser.get("animationFile", animationFile, kOptional);
    parser.get("size", size);
    parser.get("colliderSize", colliderSize, kOptional);
    parser.get("colliderScale", colliderScale, kOptional);
    parser.get("colliderOffset", colliderOffset, kOptional);
    parser.get("shape", shape, parseColliderShape, kOptional);
    parser.get("density", density, kOptional);
    parser.get("linearDamping", linearDamping, kOptional);
    parser.get("angularDamping", angularDamping, kOptional);
    parser.get("gravity", gravity, kOptional);
    parser.get("verticalFlip", verticalFlip, kOptional);
    parser.get("sensor", sensor, kOptional);
    parser.get("restitution", restitution, kOptional);
    if (const nlohmann::json* list = parser.find("components", kOptional)) {
        components = readComponents(*list);
    }
}

void ObjectDefinition::preloadTextures() const
{
    // With a sheet, sprite is not loaded as an image of its own; the sheet and the animation file
    // are loaded instead.
    if (spriteSheet.empty()) {
        preloadTexture(sprite);
        return;
    }
    engine::spriteFrames().addSheet(Utils::getImageFileName(spriteSheet, ".plist"));
    engine::frameAnimations().addFile(animationFile + ".plist");
}

void ObjectDefinition::preloadTexture(const std::string& name) const
{
    if (!name.empty()) {
        engine::textures().load(Utils::getImageFileName(name, ".png"));
    }
}
