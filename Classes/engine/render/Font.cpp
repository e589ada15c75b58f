#include "engine/render/Font.h"

#include "engine/io/Files.h"
#include "engine/render/Gl.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

namespace engine {
namespace {

constexpr int kLargestAtlasHeight = 2048;
constexpr int kShelfStep = 8; // shelf heights are whole steps
constexpr int kMargin = 1;    // clear pixels around a glyph, so that filtering takes nothing from its neighbours

std::uint64_t pairKey(char32_t character, std::uint32_t other)
{
    return std::uint64_t{character} << 32 | other;
}

struct Ink {
    Image image;
    int left = 0;
    int top = 0;
};

// The part of a rendered glyph that is not clear, with its margin.
Ink cutOutInk(const SDL_Surface& surface)
{
    const auto alphaAt = [&](int x, int y) -> std::uint8_t {
        if (x < 0 || y < 0 || x >= surface.w || y >= surface.h)
            return 0;
        return static_cast<const std::uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x] >> 24;
    };
    glm::ivec2 low(surface.w, surface.h);
    glm::ivec2 high(-1);
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(x, y) > 0) {
                low = glm::min(low, {x, y});
                high = glm::max(high, {x, y});
            }
        }
    }
    if (high.x < 0)
        return {};
    low -= kMargin;
    high += kMargin;
    Ink ink{{high.x - low.x + 1, high.y - low.y + 1}, low.x, low.y};
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const std::uint8_t alpha = alphaAt(x, y);
            ink.image.pixels.push_back({alpha, alpha, alpha, alpha});
        }
    }
    return ink;
}

TTF_Font* asFace(void* face)
{
    return static_cast<TTF_Font*>(face);
}

} // namespace

GlyphAtlas& glyphAtlas()
{
    static auto& instance = *new GlyphAtlas;
    return instance;
}

GlyphAtlas::GlyphAtlas()
{
    startOver();
}

void GlyphAtlas::startOver()
{
    // What has been queued for drawing in this frame still needs the old texture.
    if (texture) {
        texture->retain();
        texture->releaseLater();
    }
    texture = Texture::createWhite(kWidth, atlasHeight);
    madeInContext = gl::contextGeneration();
    shelves.clear();
    ++generation;
}

int GlyphAtlas::getGeneration()
{
    // A new context has a clear texture, so every glyph must be added again.
    if (madeInContext != gl::contextGeneration())
        startOver();
    return generation;
}

void GlyphAtlas::shrink()
{
    const int used = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (atlasHeight == kFirstHeight && used <= atlasHeight / 2)
        return;
    atlasHeight = kFirstHeight;
    startOver();
}

Rect GlyphAtlas::add(const Image& glyph)
{
    const int height = (glyph.height + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (height > kLargestAtlasHeight || glyph.width > kWidth)
        return {};
    // The lowest shelf with room that is as tall, and at most twice as tall: text of many sizes shares shelves.
    auto shelf = shelves.end();
    for (auto s = shelves.begin(); s != shelves.end(); ++s) {
        if (s->height >= height && s->height <= 2 * height && s->usedWidth + glyph.width <= kWidth &&
            (shelf == shelves.end() || s->height < shelf->height))
            shelf = s;
    }
    if (shelf == shelves.end()) {
        int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (y + height > atlasHeight) {
            do
                atlasHeight = std::min(2 * atlasHeight, kLargestAtlasHeight);
            while (atlasHeight < height);
            startOver();
            y = 0;
        }
        shelf = shelves.insert(shelves.end(), {y, height, 0});
    }
    const int x = std::exchange(shelf->usedWidth, shelf->usedWidth + glyph.width);
    texture->write(x, shelf->y, glyph);
    const Vec2 scale(1.0f / kWidth, 1.0f / static_cast<float>(atlasHeight));
    return Rect::between(Vec2(x, shelf->y) * scale, Vec2(x + glyph.width, shelf->y + glyph.height) * scale);
}

Font* Font::find(const std::string& file, int pixelSize)
{
    // The files are kept in memory, so that all sizes of a font share one copy and none holds a descriptor.
    static auto& contents = *new std::map<std::string, std::string>;
    static auto& fonts = *new std::map<std::pair<std::string, int>, std::unique_ptr<Font>>;
    [[maybe_unused]] static const int initialised = TTF_Init();

    const auto [entry, isNew] = fonts.try_emplace({file, pixelSize});
    if (!isNew)
        return entry->second.get();
    std::string& bytes = contents[file];
    if (bytes.empty())
        bytes = files().read(file);
    TTF_Font* face =
        bytes.empty() ? nullptr : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), bytes.size()), 1, pixelSize);
    if (!face) {
        files().noteMissingAsset(file);
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_NONE);
    entry->second = std::make_unique<Font>(face);
    return entry->second.get();
}

int Font::getLineHeight() const
{
    return TTF_FontHeight(asFace(face));
}

int Font::getAdvance(char32_t character, char32_t next)
{
    const auto [entry, isNew] = advances.try_emplace(pairKey(character, next), 0);
    if (isNew) {
        TTF_GlyphMetrics32(asFace(face), character, nullptr, nullptr, nullptr, nullptr, &entry->second);
        if (next != 0)
            entry->second += TTF_GetFontKerningSizeGlyphs32(asFace(face), character, next);
    }
    return entry->second;
}

Font::Glyph Font::getGlyph(char32_t character, int outline)
{
    if (std::exchange(atlasGeneration, glyphAtlas().getGeneration()) != glyphAtlas().getGeneration())
        glyphs.clear();
    if (const auto known = glyphs.find(pairKey(character, outline)); known != glyphs.end())
        return known->second;
    // The digits come together, so that a counter never has to wait for one.
    const bool isDigit = character >= '0' && character <= '9';
    for (char32_t c = isDigit ? '0' : character; c <= (isDigit ? '9' : character); ++c) {
        const Glyph glyph = render(c, outline);
        // The atlas started over for this one: the glyphs before it are void, and this one is the first in the new.
        if (glyphAtlas().getGeneration() != atlasGeneration) {
            glyphs.clear();
            atlasGeneration = glyphAtlas().getGeneration();
        }
        glyphs[pairKey(c, outline)] = glyph;
    }
    if (const auto rendered = glyphs.find(pairKey(character, outline)); rendered != glyphs.end())
        return rendered->second;
    return glyphs[pairKey(character, outline)] = render(character, outline);
}

Font::Glyph Font::render(char32_t character, int outline)
{
    int leftBearing = 0;
    int top = 0;
    TTF_GlyphMetrics32(asFace(face), character, &leftBearing, nullptr, nullptr, &top, nullptr);
    // The rendered picture starts at the pen and the line's top edge, or further out if the glyph does.
    const int overhangLeft = std::max(-leftBearing, 0) + outline;
    const int overhangTop = std::max(top - TTF_FontAscent(asFace(face)), 0) + outline;

    TTF_SetFontOutline(asFace(face), outline);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(asFace(face), character, {255, 255, 255, 255});
    TTF_SetFontOutline(asFace(face), 0);
    const Ink ink = surface ? cutOutInk(*surface) : Ink();
    SDL_FreeSurface(surface);
    if (ink.image.pixels.empty())
        return {};

    const Vec2 lowerLeft(ink.left - overhangLeft, overhangTop - ink.top - ink.image.height);
    return {Rect::between(lowerLeft, lowerLeft + Vec2(ink.image.width, ink.image.height)), glyphAtlas().add(ink.image)};
}

} // namespace engine
