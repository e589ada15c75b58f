#pragma once

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/render/Coverage.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

enum class Wrap { Clamp, Repeat, Mirror };

struct Sampling {
    Wrap horizontal = Wrap::Clamp;
    Wrap vertical = Wrap::Clamp;
    bool linear = true;
    bool mipmaps = false;
};

// A picture on the GPU, with premultiplied alpha. It needs no GL context until it is bound, and restores itself in a
// new one.
class Texture : public Object {
public:
    // The pixels are premultiplied already, and are kept.
    static Texture* create(Image pixels) { return make<Texture>(std::move(pixels), std::string()); }
    // A clear texture for pictures whose colour is their alpha, as white is when premultiplied: glyphs. Its pixels are
    // only on the GPU, in two bytes each rather than four, and it is clear again in a new context.
    static Texture* createWhite(int width, int height);
    // With a path, the pixels are dropped once uploaded and read again from there when they are needed.
    Texture(Image pixels, std::string sourcePath);
    // A clear one, whose pixels are only on the GPU, as a render target's are.
    static Texture* createClear(int width, int height);
    ~Texture() override;

    Size getPixelSize() const { return pixelSize; }
    // In points.
    Size getContentSize() const;
    // No pixel lets anything through.
    bool isOpaque() const { return opaque; }
    // Where it is not clear; empty when that is not known or cutting it up would save nothing.
    const Coverage& getCoverage() const { return coverage; }
    const Sampling& getSampling() const { return sampling; }
    // Moves when its pixels are written or drawn into, or its sampling is set.
    std::uint64_t getChangeCount() const { return changes; }

    void setSampling(Sampling value);
    void bind(int unit = 0);
    // Replaces a part, given by its upper left corner. Only for a texture that keeps its pixels, or a white one.
    void write(int x, int y, const Image& part);

    // For render targets: the GL name, after which the GPU's copy is the only true one.
    unsigned beginDrawingInto();
    // Fetches the pixels of every texture that was drawn into, so that they outlive the context.
    static void saveDrawnTextures();

    // How many textures were made before this one. Being asked for by name counts as being made again, so that the
    // scene being built then keeps it as its own (TextureCache::frameDrawn).
    std::uint64_t getSerial() const { return serial; }
    void markWanted();
    static std::uint64_t getMadeCount();
    // The count of frames drawn when it was last bound, or made.
    std::uint64_t getLastBound() const { return lastBound; }
    // Gives back the memory that its pixels take, on the CPU and the GPU, when it has a file to read them again from.
    bool unload();
    // For a picture preloaded to be shown at any time: however long no frame shows it, it keeps its memory.
    void keepLoaded() { keptLoaded = true; }
    bool isKeptLoaded() const { return keptLoaded; }
    // Whether its pixels take memory, on the CPU or the GPU.
    bool isLoaded() const { return !image.pixels.empty() || generation != 0; }

private:
    void upload();
    void writeWhite(int x, int y, const Image& part);

    Image image;
    std::string path;
    Size pixelSize;
    bool opaque = false;
    Coverage coverage;
    std::uint64_t changes = 0;
    bool keptLoaded = false;
    bool white = false;
    bool clear = false;
    Sampling sampling;
    bool samplingStale = true;
    unsigned glName = 0;
    int generation = 0;
    std::uint64_t serial = 0;
    std::uint64_t lastBound = 0;
};

// Image files by name, loaded once.
class TextureCache {
public:
    // Null for a missing or damaged file, which is noted as a missing asset.
    Texture* load(const std::string& name);
    // The same without the note, for a caller that has something else to try.
    Texture* tryLoad(const std::string& name);
    // The pixels are premultiplied. Replaces what the name stood for.
    Texture* add(const std::string& name, Image pixels);
    // Drops those that nothing else holds.
    void removeUnused();

    // Counts a frame drawn on the screen. Now and then a picture read from a file that no frame has shown for a while
    // gives back its memory, and is read again when it is shown: a race holds no menu's pictures. What was loaded
    // for the scene coming in, since it began to be built, stays; and a still screen draws no frames,
    // so it keeps what it shows.
    void frameDrawn();
    // For the scene stack: a scene comes in, and the textures from this serial on were made for it.
    void keepMadeSince(std::uint64_t serial);
    std::uint64_t getFramesDrawn() const { return framesDrawn; }
    static constexpr std::uint64_t kFramesKept = 300;
    // At the first look, once a minute of frames, after a scene that came in has drawn this many frames (so between
    // one and two seconds in), the memory that building it and drawing its first frames took for a while (decoded
    // files, parsed documents, the GL's compiling) goes back to the system, which the allocator would otherwise keep.
    static constexpr std::uint64_t kFramesToSettle = 60;

private:
    std::unordered_map<std::string, Handle<Texture>> byPath;
    std::uint64_t framesDrawn = 0;
    std::uint64_t keptFrom = 0;
    std::uint64_t cameInAt = 0;
    bool settled = true;
};

TextureCache& textures();

} // namespace engine
