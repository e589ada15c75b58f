#pragma once

#include "engine/render/DrawState.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Where a picture lies in a texture. All in pixels.
struct TextureRegion {
    Handle<Texture> texture;
    Rect rect;            // origin at the texture's upper left; the size is the trimmed picture's, upright
    bool rotated = false; // it lies turned 90 degrees clockwise, so it covers rect.height by rect.width
    Vec2 offset;          // from the untrimmed picture's centre to the trimmed one's, y up
    Size untrimmedSize;

    static TextureRegion whole(Texture* texture);

    // The untrimmed size in points.
    Size getContentSize() const;
    // The texture coordinates of a point of the trimmed picture: (0, 0) its lower left, (1, 1) its upper right.
    Vec2 uvAt(Vec2 fraction) const;
    // The trimmed picture, placed as it would be if the untrimmed one filled the area.
    Quad quadIn(const Rect& area) const;
};

// A picture of an atlas, or a whole texture.
class SpriteFrame : public Object {
public:
    static SpriteFrame* create(TextureRegion region) { return make<SpriteFrame>(std::move(region)); }
    explicit SpriteFrame(TextureRegion value) : region(std::move(value)) {}

    const TextureRegion region;
};

// The frames of the loaded atlases, by name.
class SpriteFrameCache {
public:
    // A .plist sheet. False, and noted as a missing asset, when it or its picture cannot be read.
    bool addSheet(const std::string& plist);
    void removeSheet(const std::string& plist);
    // Its picture keeps its memory however long no frame shows it (Texture::keepLoaded).
    void keepSheetLoaded(const std::string& plist);
    // Sorted. The sheet is added if need be.
    std::vector<std::string> getFrameNames(const std::string& plist);

    // Null, quietly, for an unknown name.
    SpriteFrame* find(const std::string& name) const;
    // The frame of that name, else the whole image file; else null, noted as a missing asset.
    SpriteFrame* findOrLoad(const std::string& name) const;

private:
    using Frames = std::unordered_map<std::string, Handle<SpriteFrame>>;

    Frames frames;
    std::unordered_map<std::string, Frames> sheets;
};

SpriteFrameCache& spriteFrames();

} // namespace engine
