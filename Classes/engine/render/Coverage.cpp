#include "engine/render/Coverage.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Smaller pictures cost little to draw whole.
constexpr int kSmallest = 4 * Coverage::kBandWidth;
// Cutting pays when it leaves out at least this share of the picture.
constexpr float kLeastSaving = 0.15f;

} // namespace

Coverage Coverage::of(const Image& image)
{
    Coverage coverage;
    if (image.width < kSmallest || image.height < 2 || image.height > std::numeric_limits<std::uint16_t>::max() - 2 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return coverage;
    // The first and last row of each column that is not clear; a clear column has first > last.
    std::vector<int> first(static_cast<std::size_t>(image.width), image.height);
    std::vector<int> last(static_cast<std::size_t>(image.width), -1);
    for (int y = 0; y < image.height; ++y) {
        const Color4* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            if (row[x].a != 0) {
                first[x] = std::min(first[x], y);
                last[x] = y;
            }
        }
    }
    const int bandCount = (image.width + kBandWidth - 1) / kBandWidth;
    long kept = 0;
    for (int band = 0; band < bandCount; ++band) {
        int top = image.height;
        int bottom = -1;
        // A pixel at a band's edge blends in the column beside it, across the picture's edge too when it repeats.
        for (int x = band * kBandWidth - 1; x <= std::min((band + 1) * kBandWidth, image.width); ++x) {
            const std::size_t column = static_cast<std::size_t>((x + image.width) % image.width);
            top = std::min(top, first[column]);
            bottom = std::max(bottom, last[column]);
        }
        Rows rows;
        if (top <= bottom) {
            // And the row beside it, above and below.
            rows = {static_cast<std::uint16_t>(std::max(top - 1, 0)),
                    static_cast<std::uint16_t>(std::min(bottom + 2, image.height))};
        }
        kept += static_cast<long>(rows.bottom - rows.top) * std::min(kBandWidth, image.width - band * kBandWidth);
        coverage.bands.push_back(rows);
    }
    if (static_cast<float>(kept) > (1 - kLeastSaving) * static_cast<float>(image.width) * image.height)
        coverage.bands.clear();
    return coverage;
}

} // namespace engine
