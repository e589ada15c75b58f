#include "core/render/ResourceCache.h"

#include "content/vehicles/VehicleManager.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

namespace {

// A scene "jeep_scene.json" has the sheet "jeep.plist".
std::string sheetOfVehicle(const std::string& vehicleId)
{
    constexpr std::size_t kSuffixLength = 11;
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    const std::string scene = vehicle ? vehicle->rubeFile : "";
    return scene.substr(0, scene.size() - std::min(kSuffixLength, scene.size())) + ".plist";
}

} // namespace

ResourceCache* ResourceCache::getInstance()
{
    static ResourceCache instance;
    return &instance;
}

ResourceCache::ResourceCache() = default;
ResourceCache::~ResourceCache() = default;

void ResourceCache::loadSpriteSheet(const std::string& plist)
{
    if (++spriteSheets[plist] == 1)
        spriteFrames().addSheet(plist);
}

void ResourceCache::unloadSpriteSheet(const std::string& plist)
{
    const auto sheet = spriteSheets.find(plist);
    if (sheet == spriteSheets.end() || --sheet->second > 0)
        return;
    spriteFrames().removeSheet(plist);
    spriteSheets.erase(sheet);
}

void ResourceCache::loadVehicleModels()
{
    vehicleModels.clear();
    for (unsigned index = 0; const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(index);
         ++index) {
        auto model = std::make_unique<nlohmann::json>();
        if (std::string error;
            tryParseJson(Utils::getFileContents("json/vehicles/" + vehicle->rubeFile), *model, error))
            vehicleModels[vehicle->id] = std::move(model);
        else
            reportContentError(("Failed to parse JSON:\n" + error).c_str());
    }
}

const nlohmann::json& ResourceCache::getVehicleModel(const std::string& vehicleId) const
{
    static const nlohmann::json none;
    const auto model = vehicleModels.find(vehicleId);
    return model == vehicleModels.end() ? none : *model->second;
}

void ResourceCache::loadVehicle(const std::string& vehicleId)
{
    loadSpriteSheet(sheetOfVehicle(vehicleId));
}

void ResourceCache::unloadVehicle(const std::string& vehicleId)
{
    unloadSpriteSheet(sheetOfVehicle(vehicleId));
}

Texture* ResourceCache::getGeneratedTexture(const std::string& key) const
{
    const auto texture = generatedTextures.find(key);
    return texture == generatedTextures.end() ? nullptr : texture->second.get();
}
