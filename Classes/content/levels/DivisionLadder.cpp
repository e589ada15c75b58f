/*
 * Turns a race time into a division or into points by its place between the reference time and
 * twice that. The limits, the division and the points share the same constants, so a change to one
 * of these moves all three.
 */
#include "content/levels/DivisionLadder.h"

#include "core/utils/Saturate.h"

#include <algorithm>

namespace {

constexpr int kDivisions = 50;
constexpr int kPointsPerDivision = 20;
constexpr float kTimeSharePerDivision = 0.02f;
constexpr float kFallbackReferenceSeconds = 10;

DivisionInfo ladderRow(int row, float time)
{
    return {row + 1, (kDivisions - row) * kPointsPerDivision, time};
}

// 0 at the top, 1 at the bottom.
float shareOfLadder(float referenceTime, float time)
{
    // Fifty shares of 0.02 make one whole reference time: with 100 s, a time of 100 gives 0 and
    // 200 gives 1.
    return std::clamp((time - referenceTime) / (referenceTime * kTimeSharePerDivision * kDivisions), 0.0f, 1.0f);
}

} // namespace

std::vector<DivisionInfo> DivisionLadder::getLimits(float referenceTime)
{
    std::vector<DivisionInfo> limits;
    limits.reserve(kDivisions);
    for (int row = 0; row < kDivisions; ++row) {
        limits.push_back(ladderRow(row, referenceTime + row * (referenceTime * kTimeSharePerDivision)));
    }
    return limits;
}

DivisionInfo DivisionLadder::getDivision(float referenceTime, float time)
{
    constexpr int kLastRow = kDivisions - 1;
    if (time < 0) {
        return ladderRow(kLastRow, time);
    }
    const float share = shareOfLadder(referenceTime == 0 ? kFallbackReferenceSeconds : referenceTime, time);
    // The added 1 keeps row 0 out of reach and the cap holds the last row: for a reference of 100
    // s, a time of 100 gives division 2 with 980 points, and 200 gives division 50 with 20.
    return ladderRow(std::min(saturateToInt(share * kDivisions) + 1, kLastRow), time);
}

int DivisionLadder::getPoints(float referenceTime, float time)
{
    if (referenceTime == 0) {
        return 0;
    }
    return saturateToInt((1 - shareOfLadder(referenceTime, time)) * kDivisions * kPointsPerDivision);
}
