#include "core/loading/LoadTask.h"

#include "core/audio/AudioManager.h"
#include "core/loading/AssetLoader.h"
#include "core/render/ResourceCache.h"
#include "engine/io/Log.h"

using namespace engine;

bool LoadTextureAtlasTask::load()
{
    ResourceCache::getInstance()->loadSpriteSheet(plist);
    return true;
}

bool LoadTextureTask::load()
{
    const std::string file = Utils::getImageFileName(name, ".png");
    Texture* texture = textures().load(file);
    if (!texture) {
        log("Texture %s could not be loaded", file.c_str());
        return true;
    }
    if (mipmaps)
        texture->setSampling({.mipmaps = true});
    AssetLoader::addLoadedTexture(texture);
    return true;
}

bool LoadAudioTask::load()
{
    AudioManager::getInstance()->preloadSound(sound);
    return true;
}
