#include "core/loading/LoadTask.h"

#include "core/audio/AudioManager.h"
#include "core/loading/AssetLoader.h"
#include "core/render/ResourceCache.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteFrame.h"

using namespace engine;

bool LoadTextureAtlasTask::load()
{
    ResourceCache::getInstance()->loadSpriteSheet(plist);
    // Preloaded to be shown at any time, in a race too: read again then, it would hold the frame up.
    spriteFrames().keepSheetLoaded(plist);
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
    texture->keepLoaded();
    AssetLoader::addLoadedTexture(texture);
    return true;
}

bool LoadAudioTask::load()
{
    AudioManager::getInstance()->preloadSound(sound);
    return true;
}
