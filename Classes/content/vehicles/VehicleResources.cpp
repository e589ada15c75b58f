// The members of core's resource cache and utilities that read the vehicles and the physics scenes that content holds.
// Nothing in core calls them, so they are defined here, beside what they read.

#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "core/render/ResourceCache.h"
#include "engine/physics/RubeScene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A scene "jeep_scene.json" has the sheet "jeep.plist".
std::string sheetOfVehicle(const std::string& vehicleId)
{
    // The length of "_scene.json". "jeep_scene.json" has 15 characters, so the first 4 are kept.
    constexpr std::size_t kSuffixLength = 11;
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    const std::string scene = vehicle ? vehicle->rubeFile : "";
    // Without the min, a name shorter than the suffix would wrap the unsigned subtraction around.
    // An unknown vehicle, or a name of 11 characters or fewer, gives just ".plist".
    return scene.substr(0, scene.size() - std::min(kSuffixLength, scene.size())) + ".plist";
}

} // namespace

void ResourceCache::loadVehicleModels()
{
    vehicleModels.clear();
    // getDefinition returns null past the last vehicle, which ends the loop.
    for (unsigned index = 0; const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(index);
         ++index) {
        // The model enters the map only once it has parsed; a scene that fails is reported and
        // gets no entry.
        auto model = std::make_unique<nlohmann::json>();
        if (std::string error;
            tryParseJson(Utils::getFileContents("json/vehicles/" + vehicle->rubeFile), *model, error))
            vehicleModels[vehicle->id] = std::move(model);
        else
            reportContentError(("Failed to parse JSON:\n" + error).c_str());
    }
}

void ResourceCache::loadVehicle(const std::string& vehicleId)
{
    loadSpriteSheet(sheetOfVehicle(vehicleId));
}

void ResourceCache::unloadVehicle(const std::string& vehicleId)
{
    // The sheet name is worked out afresh, so the vehicle's definition must still be loaded, with
    // the same scene file, to match what loadVehicle loaded.
    unloadSpriteSheet(sheetOfVehicle(vehicleId));
}

Node* Utils::createRubeSprites(const std::string& sceneName)
{
    Node* node = Node::create();
    const nlohmann::json* document = RubeManager::getInstance()->getValue(sceneName);
    if (!document) {
        // An unknown scene gives an empty node, not null.
        return node;
    }
    // RubeScene needs a world to build in. This one has no gravity, is not stepped here and ends
    // with the function. It is declared before the scene, so it is destroyed after it.
    b2World world(b2Vec2_zero);
    const RubeScene scene(*document, world, {});
    for (const RubeScene::Image& image : scene.getImages()) {
        // An image whose sprite cannot be created is left out, and the others are still added.
        if (Sprite* sprite = Sprite::create(image.file)) {
            sprite->setName(image.name);
            positionRubeSprite(sprite, image, image.body);
            node->addChild(sprite, static_cast<int>(image.renderOrder));
        }
    }
    calculateContentSize(node);
    return node;
}
