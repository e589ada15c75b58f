#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Where a picture is not clear, column band by column band: the stretches of rows in which a band's pixels, or those of
// the columns beside it, are not clear, so that a quad cut to them samples, with bilinear filtering, exactly what the
// whole quad would have sampled there. Drawing a picture with a blend that leaves a clear pixel's destination as it
// is, only these rows need be drawn. An atlas's frames above one another in a band keep their stretches apart.
class Coverage {
public:
    static constexpr int kBandWidth = 32;

    // Empty for an opaque picture, or one small or full enough that cutting it up saves nothing.
    static Coverage of(const Image& image);

    bool isEmpty() const { return bands.empty(); }
    int getBandCount() const { return static_cast<int>(bands.size()); }
    // Texel rows from the top: from the first that may show to the one after the last. Equal for none.
    struct Rows {
        std::uint16_t top = 0;
        std::uint16_t bottom = 0;
    };
    // Of the rows from `from` up to `to`, those of a band that may show, and some beside them.
    Rows getRows(int band, int from, int to) const;

private:
    // Each band's stretches, from the top, with clear rows between them.
    std::vector<std::vector<Rows>> bands;
};

} // namespace engine
