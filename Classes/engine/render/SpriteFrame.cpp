/*
 * Reads sheets of named frames, hands the frames out by name, and computes the screen quad and
 * texture coordinates for each. A sheet's frames are built completely before they are merged into
 * the flat table that find reads, so a sheet that fails halfway leaves nothing behind. The
 * per-sheet tables are keyed by resolved path and serve as the record from which the flat table is
 * rebuilt when a sheet goes.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

// Only "rotated" may be left out: at() throws for any other missing key, and a list that is too
// short throws as well. addSheet catches both.
TextureRegion readRegion(const nlohmann::json& frame, Texture* texture)
{
    const std::array<float, 4> rect = frame.at("rect");
    const std::array<float, 2> offset = frame.at("offset");
    const std::array<float, 2> size = frame.at("untrimmedSize");
    return {texture,
            {rect[0], rect[1], rect[2], rect[3]},
            frame.value("rotated", false),
            {offset[0], offset[1]},
            {size[0], size[1]}};
}

// The picture that a sheet's frames show, or null for a sheet without frames.
Texture* pictureOf(const std::unordered_map<std::string, Handle<SpriteFrame>>& sheet)
{
    // Any frame will do, since addSheet gives all frames of a sheet the same texture.
    return sheet.empty() ? nullptr : sheet.begin()->second->region.texture.get();
}

} // namespace

TextureRegion TextureRegion::whole(Texture* texture)
{
    const Size size = texture ? texture->getPixelSize() : Size();
    return {.texture = texture, .rect = {0, 0, size.width, size.height}, .untrimmedSize = size};
}

Size TextureRegion::getContentSize() const
{
    return untrimmedSize / display().getContentScale();
}

Vec2 TextureRegion::uvAt(Vec2 fraction) const
{
    // Texture rows run downwards while the fraction's y runs up, hence 1 - y for an upright
    // picture. For a rotated one the axes swap: a picture 30 wide and 10 high covers 10 by 30,
    // with its lower left at the region's upper left and its upper right at (10, 30).
    const Vec2 inside = rotated ? Vec2(fraction.y * rect.height, fraction.x * rect.width)
                                : Vec2(fraction.x * rect.width, (1 - fraction.y) * rect.height);
    return (rect.origin() + inside) / texture->getPixelSize().toVec();
}

Quad TextureRegion::quadIn(const Rect& area) const
{
    // With an untrimmed size of 100 by 50 in an area of 200 by 100, a pixel takes 2 units, so an
    // offset of 10 moves the centre by 20. The lower bound avoids a division by zero for an empty
    // size.
    const Vec2 perPixel = area.size().toVec() / glm::max(untrimmedSize.toVec(), Vec2(1e-3f));
    const Vec2 center = area.center() + offset * perPixel;
    const Vec2 reach = rect.size().toVec() * perPixel / 2.0f;
    Quad quad = makeQuad(Rect::between(center - reach, center + reach));
    // Corners 0 to 3 are lower left, lower right, upper left and upper right.
    for (int corner = 0; corner < 4; ++corner)
        quad[corner].uv = uvAt(Vec2(corner % 2, corner / 2));
    return quad;
}

SpriteFrameCache& spriteFrames()
{
    static auto& instance = *new SpriteFrameCache;
    return instance;
}

bool SpriteFrameCache::addSheet(const std::string& plist)
{
    const std::filesystem::path path = files().resolve(plist);
    if (const auto known = sheets.find(path); known != sheets.end()) {
        // Asked for again, its picture is wanted again, as one asked for by name is.
        if (Texture* picture = pictureOf(known->second))
            picture->markWanted();
        return true;
    }
    Frames sheet;
    try {
        const nlohmann::json source = readPropertyList(path);
        Texture* texture = textures().load(path.parent_path() / source.at("texture").get<std::string>());
        if (!texture)
            return false;
        for (const auto& [name, frame] : source.at("frames").items())
            sheet[name] = SpriteFrame::create(readRegion(frame, texture));
    } catch (const nlohmann::json::exception&) {
        files().noteMissingAsset(plist);
        return false;
    }
    // insert leaves names that are already there alone, so the frame added first keeps its name.
    frames.insert(sheet.begin(), sheet.end());
    sheets[path] = std::move(sheet);
    return true;
}

void SpriteFrameCache::keepSheetLoaded(const std::string& plist)
{
    const auto sheet = sheets.find(files().resolve(plist));
    if (Texture* picture = sheet == sheets.end() ? nullptr : pictureOf(sheet->second))
        picture->keepLoaded();
}

void SpriteFrameCache::removeSheet(const std::string& plist)
{
    if (sheets.erase(files().resolve(plist)) == 0)
        return;
    // Another sheet may hold a frame of the same name.
    frames.clear();
    for (const auto& [path, sheet] : sheets)
        frames.insert(sheet.begin(), sheet.end());
}

std::vector<std::string> SpriteFrameCache::getFrameNames(const std::string& plist)
{
    std::vector<std::string> names;
    if (addSheet(plist)) {
        for (const auto& [name, frame] : sheets[files().resolve(plist)])
            names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const
{
    const auto entry = frames.find(name);
    return entry == frames.end() ? nullptr : entry->second.get();
}

SpriteFrame* SpriteFrameCache::findOrLoad(const std::string& name) const
{
    if (SpriteFrame* frame = find(name))
        return frame;
    // The frame made here is not stored: each call returns a new one, though they share the cached
    // texture.
    Texture* texture = textures().load(name);
    return texture ? SpriteFrame::create(TextureRegion::whole(texture)) : nullptr;
}

} // namespace engine
