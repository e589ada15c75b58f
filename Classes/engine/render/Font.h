#pragma once

#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

// The one texture that holds the glyphs of all fonts, in white. When it is full it starts over.
class GlyphAtlas {
public:
    GlyphAtlas();

    Texture* getTexture() const { return texture; }
    // Changes when it starts over, which makes all earlier places void. It starts over in a new GL context.
    int getGeneration();
    // Returns the picture's texture coordinates.
    Rect add(const Image& glyph);
    // Starts over at its first size when it has grown or is half full, for a new screen that needs fewer glyphs than
    // all the screens before it.
    void shrink();

private:
    void startOver();

    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    Handle<Texture> texture;
    std::vector<Shelf> shelves;
    // Pixels. When it is full it starts over twice as tall, up to its largest height.
    static constexpr int kWidth = 1024;
    // A race's text of all its sizes fits, so that it never starts over while the race runs.
    static constexpr int kFirstHeight = 1024;
    int atlasHeight = kFirstHeight;
    int generation = 0;
    int madeInContext = 0;
};

GlyphAtlas& glyphAtlas();

// A TrueType font at one size. All measures are pixels.
class Font {
public:
    struct Glyph {
        Rect area; // from the pen on the line's top edge, y up; empty for a space
        Rect uv;
    };

    // Fonts are opened once and kept. Null for a missing or damaged file, which is noted as a missing asset.
    static Font* find(const std::string& file, int pixelSize);
    explicit Font(void* openFont) : face(openFont) {}

    int getLineHeight() const;
    // How far the pen moves over the character, kerned against the next one (or 0).
    int getAdvance(char32_t character, char32_t next);
    // With an outline it is the glyph's whole shape, grown by that much.
    Glyph getGlyph(char32_t character, int outline);

private:
    Glyph render(char32_t character, int outline);

    void* face;
    std::unordered_map<std::uint64_t, int> advances;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    int atlasGeneration = 0;
};

} // namespace engine
