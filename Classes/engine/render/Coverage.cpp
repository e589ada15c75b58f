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
    const int bandCount = (image.width + kBandWidth - 1) / kBandWidth;
    long kept = 0;
    for (int band = 0; band < bandCount; ++band) {
        std::vector<Rows>& stretches = coverage.bands.emplace_back();
        // A pixel at a band's edge blends in the column beside it, across the picture's edge too when it repeats.
        const int firstColumn = band * kBandWidth - 1;
        const int endColumn = std::min((band + 1) * kBandWidth, image.width) + 1;
        for (int y = 0; y < image.height; ++y) {
            const Color4* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
            bool shows = false;
            for (int x = firstColumn; x < endColumn && !shows; ++x)
                shows = row[(x + image.width) % image.width].a != 0;
            if (!shows)
                continue;
            // And the row beside it, above and below.
            const auto top = static_cast<std::uint16_t>(std::max(y - 1, 0));
            const auto bottom = static_cast<std::uint16_t>(std::min(y + 2, image.height));
            if (!stretches.empty() && stretches.back().bottom >= top)
                stretches.back().bottom = bottom;
            else
                stretches.push_back({top, bottom});
        }
        for (const Rows& stretch : stretches)
            kept +=
                static_cast<long>(stretch.bottom - stretch.top) * std::min(kBandWidth, image.width - band * kBandWidth);
    }
    if (static_cast<float>(kept) > (1 - kLeastSaving) * static_cast<float>(image.width) * image.height)
        coverage.bands.clear();
    return coverage;
}

Coverage::Rows Coverage::getRows(int band, int from, int to) const
{
    Rows rows;
    for (const Rows& stretch : bands[static_cast<std::size_t>(band)]) {
        if (stretch.bottom <= from || stretch.top >= to)
            continue;
        rows = rows.top == rows.bottom ? stretch : Rows{rows.top, stretch.bottom};
    }
    return rows;
}

} // namespace engine
