/*
 * Keeps pictures in memory and on the GPU, and decides when they give that memory back. A texture
 * is uploaded only when it is bound, whenever its generation differs from that of the current GL
 * context, which covers both the first use and a new context. One that came from a file drops its
 * pixels after the upload and rereads them later. The cache holds textures by name, and its frame
 * count and the textures' serials tell it which ones no recent frame has shown and the current
 * scene did not ask for.
 */
#include "engine/render/Texture.h"

#include "engine/Display.h"
#include "engine/io/Files.h"
#include "engine/render/Gl.h"

#include <algorithm>
#include <set>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// These pointers own nothing, so the destructor must take a texture out. The set itself is never
// destroyed, so textures that die during program exit can still do that.
std::set<Texture*>& drawnTextures()
{
    static auto& instance = *new std::set<Texture*>;
    return instance;
}

std::optional<Image> loadPremultiplied(const std::string& path)
{
    std::optional<Image> image = Image::load(path);
    if (!image)
        return image;
    for (Color4& pixel : image->pixels) {
        if (pixel.a != 255)
            pixel = premultiplied(pixel);
    }
    return image;
}

std::uint64_t& madeCount()
{
    static std::uint64_t count = 0;
    return count;
}

GLint toGl(Wrap wrap)
{
    return wrap == Wrap::Clamp ? GL_CLAMP_TO_EDGE : wrap == Wrap::Repeat ? GL_REPEAT : GL_MIRRORED_REPEAT;
}

} // namespace

// Opacity and coverage are worked out here because a texture with a path loses its pixels on
// upload. An empty pixel list counts as opaque, which is why createWhite and createClear reset the
// flag afterwards.
Texture::Texture(Image pixels, std::string sourcePath)
    : image(std::move(pixels)),
      path(std::move(sourcePath)), pixelSize{static_cast<float>(image.width), static_cast<float>(image.height)},
      opaque(std::ranges::all_of(image.pixels, [](Color4 pixel) { return pixel.a == 255; })), serial(madeCount()++),
      lastBound(textures().getFramesDrawn())
{
    if (!opaque)
        coverage = Coverage::of(image);
    // It may take the place of a texture that is gone, and then a command that shows it looks like one of that.
    noteUnseenChange();
}

Texture* Texture::createWhite(int width, int height)
{
    Texture* texture = make<Texture>(Image{width, height, {}}, std::string());
    texture->white = true;
    texture->opaque = false;
    return texture;
}

std::uint64_t Texture::getMadeCount()
{
    return madeCount();
}

void Texture::markWanted()
{
    // With keptFrom at 40, a texture of serial 12 could be unloaded; asked for again when 45 have
    // been counted, it gets serial 45 and stays.
    serial = madeCount()++;
}

Texture* Texture::createClear(int width, int height)
{
    Texture* texture = make<Texture>(Image{width, height, {}}, std::string());
    texture->clear = true;
    texture->opaque = false;
    return texture;
}

Texture::~Texture()
{
    drawnTextures().erase(this);
    // A name from an earlier context means nothing in this one, or belongs to another texture, so
    // it must not be deleted.
    if (glName && generation == gl::contextGeneration())
        glDeleteTextures(1, &glName);
}

Size Texture::getContentSize() const
{
    return pixelSize / display().getContentScale();
}

void Texture::setSampling(Sampling value)
{
    sampling = value;
    samplingStale = true;
    ++changes;
    noteUnseenChange();
}

void Texture::bind(int unit)
{
    lastBound = textures().getFramesDrawn();
    glActiveTexture(GL_TEXTURE0 + unit);
    // upload also marks the sampling stale, so the new GL texture gets its parameters below.
    if (generation != gl::contextGeneration())
        upload();
    glBindTexture(GL_TEXTURE_2D, glName);
    if (!std::exchange(samplingStale, false))
        return;
    const GLint filter = sampling.linear ? GL_LINEAR : GL_NEAREST;
    if (sampling.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sampling.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, toGl(sampling.horizontal));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, toGl(sampling.vertical));
}

void Texture::upload()
{
    generation = gl::contextGeneration();
    samplingStale = true;
    // The pixels were dropped after an earlier upload or by unload, so they come from the file
    // again.
    if (image.pixels.empty() && !path.empty())
        image = loadPremultiplied(path).value_or(Image());
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    if (white) {
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(image.width) * image.height * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, image.width, image.height, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, clear.data());
        return;
    }
    // Once saveDrawnTextures has fetched pixels, this branch is passed over and the drawn picture
    // is uploaded instead of a clear one.
    if (clear && image.pixels.empty()) {
        const std::vector<Color4> none(static_cast<std::size_t>(image.width) * image.height, Color4{0, 0, 0, 0});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, none.data());
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // This resets the image's width and height too; pixelSize is a separate member so that the
    // size stays known.
    if (!path.empty())
        image = {};
}

bool Texture::unload()
{
    // Without a path the pixels could not be brought back, so such a texture is refused.
    if (path.empty() || !isLoaded())
        return false;
    image = {};
    if (glName && generation == gl::contextGeneration())
        glDeleteTextures(1, &glName);
    glName = 0;
    // Zero makes isLoaded false and lets the next bind upload afresh.
    generation = 0;
    return true;
}

// The part must lie wholly inside the picture, as nothing is clipped. In an image 8 wide, a part
// at (2, 3) starts at pixel 3 * 8 + 2 = 26. Opacity can only be lost here, and the coverage is
// dropped because it described the old pixels.
void Texture::write(int x, int y, const Image& part)
{
    if (white)
        return writeWhite(x, y, part);
    for (int row = 0; row < part.height; ++row)
        std::copy_n(part.pixels.begin() + row * part.width, part.width,
                    image.pixels.begin() + (y + row) * image.width + x);
    opaque = opaque && std::ranges::all_of(part.pixels, [](Color4 pixel) { return pixel.a == 255; });
    coverage = {};
    ++changes;
    noteUnseenChange();
    // Not being in this context yet, the texture gets the changed pixels with its next upload.
    if (generation == 0 || generation != gl::contextGeneration())
        return;
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, part.pixels.data());
}

void Texture::writeWhite(int x, int y, const Image& part)
{
    std::vector<std::uint8_t> pairs;
    pairs.reserve(part.pixels.size() * 2);
    for (const Color4 pixel : part.pixels)
        pairs.insert(pairs.end(), {pixel.r, pixel.a});
    // There is no copy on the CPU to change, so the texture must exist on the GPU first; bind
    // creates it clear if need be.
    bind();
    // Rows of two-byte pixels are not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    pairs.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    noteUnseenChange();
}

unsigned Texture::beginDrawingInto()
{
    bind();
    // bind was needed only to make sure that the GL texture exists. It is unbound again so that it
    // is not sampled while it is drawn into.
    glBindTexture(GL_TEXTURE_2D, 0);
    drawnTextures().insert(this);
    // Only the pixels go: width and height stay for saveDrawnTextures to read back by.
    image.pixels = std::vector<Color4>();
    opaque = false;
    coverage = {};
    ++changes;
    return glName;
}

// Needs the context in which the textures were drawn to be current still. Emptying the set means
// that a texture is fetched again only after another beginDrawingInto.
void Texture::saveDrawnTextures()
{
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    for (Texture* texture : std::exchange(drawnTextures(), {})) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glName, 0);
        texture->image = Image::readFrameBuffer(0, 0, texture->image.width, texture->image.height);
        texture->image.flipRows();
    }
    glDeleteFramebuffers(1, &frameBuffer);
}

TextureCache& textures()
{
    static auto& instance = *new TextureCache;
    return instance;
}

Texture* TextureCache::load(const std::string& name)
{
    Texture* texture = tryLoad(name);
    if (!texture)
        files().noteMissingAsset(name);
    return texture;
}

Texture* TextureCache::tryLoad(const std::string& name)
{
    const auto wanted = [](Texture* texture) {
        texture->markWanted();
        return texture;
    };
    // The name is tried as given first, because one passed to add need not be a file. Files are
    // stored under their resolved path, so different names for one file share a texture.
    if (const auto added = byPath.find(name); added != byPath.end())
        return wanted(added->second);
    const std::string path = files().resolve(name);
    if (path.empty())
        return nullptr;
    if (const auto loaded = byPath.find(path); loaded != byPath.end())
        return wanted(loaded->second);
    std::optional<Image> image = loadPremultiplied(path);
    return image ? (byPath[path] = make<Texture>(std::move(*image), path)).get() : nullptr;
}

Texture* TextureCache::add(const std::string& name, Image pixels)
{
    return byPath[name] = Texture::create(std::move(pixels));
}

void TextureCache::removeUnused()
{
    // A count of 1 is the cache's own handle.
    std::erase_if(byPath, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::keepMadeSince(std::uint64_t serial)
{
    keptFrom = serial;
    cameInAt = framesDrawn;
    settled = false;
}

void TextureCache::frameDrawn()
{
    constexpr std::uint64_t kFramesBetweenLooks = 60;
    // A texture last bound at frame 100 is 260 frames old at the look at frame 360 and stays; at
    // 420 it is 320 old, over the limit of 300, and is unloaded.
    if (++framesDrawn % kFramesBetweenLooks != 0)
        return;
    bool anyUnloaded = false;
    for (const auto& [name, texture] : byPath) {
        if (!texture->isKeptLoaded() && texture->getSerial() < keptFrom &&
            framesDrawn - texture->getLastBound() > kFramesKept)
            anyUnloaded |= texture->unload();
    }
    // A scene that came in at frame 130 has drawn 50 frames at the look at 180, too few, and
    // settles at 240. This happens once per scene, as settled stays true until keepMadeSince
    // clears it.
    const bool settling = !settled && framesDrawn - cameInAt >= kFramesToSettle;
    settled |= settling;
#ifdef __GLIBC__
    // The allocator would keep the pages.
    if (anyUnloaded || settling)
        malloc_trim(0);
#endif
}

} // namespace engine
