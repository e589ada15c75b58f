/*
 * Moves pictures between files, the frame buffer and RGBA pixels in memory. SDL surfaces live only
 * inside load() and save(), in an owner that frees them on every return.
 */
#include "engine/render/Image.h"

#include "engine/render/Gl.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kJpegQuality = 90;

Surface own(SDL_Surface* surface)
{
    return {surface, SDL_FreeSurface};
}

} // namespace

std::optional<Image> Image::load(const std::string& path)
{
    Surface surface = own(IMG_Load(path.c_str()));
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface = own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        return std::nullopt;
    const auto* first = static_cast<const Color4*>(surface->pixels);
    // Copies all rows as one run, which relies on there being no padding between them.
    return Image{surface->w, surface->h, {first, first + static_cast<std::size_t>(surface->w) * surface->h}};
}

Image Image::readFrameBuffer(int x, int y, int width, int height)
{
    Image image{width, height, std::vector<Color4>(static_cast<std::size_t>(width) * height)};
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL delivers the bottom row first, but an Image starts with the top one.
    image.flipRows();
    return image;
}

void Image::flipRows()
{
    const auto row = [this](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    // Of 5 rows, 0 and 4 change places, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
}

bool Image::save(const std::string& path) const
{
    // This surface borrows the pixels, so freeing it leaves them to the image.
    const Surface view = own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4*>(pixels.data()), width, height, 32,
                                                                width * sizeof(Color4), SDL_PIXELFORMAT_RGBA32));
    // A failed view passes null on, so the one test below covers both steps.
    const Surface rgb = own(view ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
    if (!rgb)
        return false;
    return (path.ends_with(".jpg") ? IMG_SaveJPG(rgb.get(), path.c_str(), kJpegQuality)
                                   : IMG_SavePNG(rgb.get(), path.c_str())) == 0;
}

} // namespace engine
