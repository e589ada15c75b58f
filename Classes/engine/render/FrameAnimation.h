#pragma once

#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Atlas frames that are shown one after another.
struct FrameAnimation {
    std::vector<Handle<SpriteFrame>> frames;
    float frameSeconds = 0;
};

class FrameAnimationCache {
public:
    // A .plist whose "animations" each have "frames", names of loaded atlas frames, and a "delay". A missing file adds
    // nothing.
    void addFile(const std::string& plist);
    // Null for an unknown name.
    const FrameAnimation* find(const std::string& name) const;

private:
    std::unordered_map<std::string, FrameAnimation> animations;
};

FrameAnimationCache& frameAnimations();

} // namespace engine
