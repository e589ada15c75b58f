/*
 * Finds shared resources by string key. Sprite sheets carry a use count, while the two getters
 * give a fallback for an unknown key and insert nothing.
 */
#include "core/render/ResourceCache.h"

#include "core/json/JsonParser.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

ResourceCache* ResourceCache::getInstance()
{
    static ResourceCache instance;
    return &instance;
}

// Defined here because the header only forward-declares the json type, which must be complete to
// destroy the models.
ResourceCache::ResourceCache() = default;
ResourceCache::~ResourceCache() = default;

void ResourceCache::loadSpriteSheet(const std::string& plist)
{
    // The frames are added once; a later load asks for them again, so that their picture counts as the scene's
    // being built.
    ++spriteSheets[plist];
    spriteFrames().addSheet(plist);
}

void ResourceCache::unloadSpriteSheet(const std::string& plist)
{
    const auto sheet = spriteSheets.find(plist);
    // Two loads need two unloads: the count goes from 2 to 1 to 0, and only the last removes the
    // frames. An unknown sheet is ignored.
    if (sheet == spriteSheets.end() || --sheet->second > 0)
        return;
    spriteFrames().removeSheet(plist);
    spriteSheets.erase(sheet);
}

const nlohmann::json& ResourceCache::getVehicleModel(const std::string& vehicleId) const
{
    static const nlohmann::json none;
    const auto model = vehicleModels.find(vehicleId);
    return model == vehicleModels.end() ? none : *model->second;
}

Texture* ResourceCache::getGeneratedTexture(const std::string& key) const
{
    const auto texture = generatedTextures.find(key);
    return texture == generatedTextures.end() ? nullptr : texture->second.get();
}
