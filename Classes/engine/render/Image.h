#pragma once

#include "engine/Color.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color4> pixels;

    // With straight alpha. Nothing for a missing or damaged file.
    static std::optional<Image> load(const std::string& path);
    // The given pixels of the frame buffer that is bound.
    static Image readFrameBuffer(int x, int y, int width, int height);

    Color4 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void flipRows();
    // Without alpha; JPEG when the path ends in ".jpg", else PNG.
    bool save(const std::string& path) const;
};

} // namespace engine
