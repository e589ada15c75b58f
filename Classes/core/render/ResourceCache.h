#pragma once

#include "engine/render/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <map>

// Counted sprite sheets, the parsed physics scene of every vehicle, and textures that were rendered at run time.
class ResourceCache {
public:
    static ResourceCache* getInstance();
    ~ResourceCache();

    // In pairs.
    void loadSpriteSheet(const std::string& plist);
    void unloadSpriteSheet(const std::string& plist);

    // A null value for a vehicle whose scene did not load.
    const nlohmann::json& getVehicleModel(const std::string& vehicleId) const;
    // These three read the vehicles of content, and are defined there (content/vehicles/VehicleResources.cpp).
    void loadVehicleModels();
    // A vehicle's own sprite sheet.
    void loadVehicle(const std::string& vehicleId);
    void unloadVehicle(const std::string& vehicleId);

    void addGeneratedTexture(const std::string& key, engine::Texture* texture) { generatedTextures[key] = texture; }
    engine::Texture* getGeneratedTexture(const std::string& key) const;
    void purgeGeneratedTextures() { generatedTextures.clear(); }

private:
    ResourceCache();

    std::map<std::string, int> spriteSheets;
    std::map<std::string, std::unique_ptr<nlohmann::json>> vehicleModels;
    std::map<std::string, engine::Handle<engine::Texture>> generatedTextures;
};
