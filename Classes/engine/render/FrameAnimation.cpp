/*
 * Turns property lists into animations held by name. Names are resolved through the sprite frame
 * cache while a file is read and not looked up again, so the atlas frames must be loaded before
 * addFile().
 */
#include "engine/render/FrameAnimation.h"

#include "engine/io/PropertyList.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

FrameAnimation readAnimation(const nlohmann::json& description)
{
    FrameAnimation animation;
    if (const auto delay = description.find("delay"); delay != description.end() && delay->is_number())
        animation.frameSeconds = delay->get<float>();
    for (const nlohmann::json& name : description.value("frames", nlohmann::json())) {
        // A name without a loaded frame is left out: three names with one unknown give two frames.
        if (SpriteFrame* frame = name.is_string() ? spriteFrames().find(name.get<std::string>()) : nullptr)
            animation.frames.emplace_back(frame);
    }
    return animation;
}

} // namespace

void FrameAnimationCache::addFile(const std::string& plist)
{
    const nlohmann::json file = readPropertyList(plist);
    if (!file.contains("animations"))
        return;
    for (const auto& entry : file["animations"].items()) {
        // Replaces an earlier animation of this name in place, so pointers from find() stay good.
        if (entry.value().is_object())
            animations[entry.key()] = readAnimation(entry.value());
    }
}

const FrameAnimation* FrameAnimationCache::find(const std::string& name) const
{
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

FrameAnimationCache& frameAnimations()
{
    static auto* cache = new FrameAnimationCache;
    return *cache;
}

} // namespace engine
