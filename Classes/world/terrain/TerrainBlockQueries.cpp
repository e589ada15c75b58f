// Heights, normals and light along a block.

#include "world/terrain/TerrainBlock.h"

#include "content/graphics/LevelTheme.h"

#include <algorithm>

using namespace engine;

namespace {

using EdgeVertex = TerrainBlock::EdgeVertex;

// Clamping holds the height level beyond either end, and the points may come in either order. From
// (0, 2) to (4, 6), x = 1 gives 3 and x = 9 gives 6.
float heightBetween(const EdgeVertex& a, const EdgeVertex& b, float x)
{
    constexpr float kSameX = 0.00001f;
    return std::abs(b.x - a.x) < kSameX ? a.y : glm::mix(a.y, b.y, std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f));
}

// Turns the direction a quarter to the left, so ground that runs towards greater x gets a normal
// that points up.
Vec2 normalOf(float run, float rise)
{
    // Keeps the direction defined where two vertices coincide.
    constexpr float kRiseBias = 0.01f;
    const Vec2 direction = normalized(Vec2(run, rise + kRiseBias));
    return {-direction.y, direction.x};
}

} // namespace

bool TerrainBlock::getHeightInsideAt(float& out, float x) const
{
    // Written as a negation so that a NaN x is refused too.
    if (!(x >= vertices.front().x && x <= vertices.back().x))
        return false;
    if (!fromChain) {
        out = groundLineAt(x - start.x, -1);
        return true;
    }
    // The search starts at the second vertex so that the one before the result exists. An x equal
    // to the last vertex's finds nothing, and getHeightAt then settles it.
    const auto after = std::ranges::upper_bound(vertices.begin() + 1, vertices.end(), x, {}, &EdgeVertex::x);
    if (after == vertices.end())
        return false;
    out = heightBetween(*(after - 1), *after, x);
    return true;
}

float TerrainBlock::getHeightAt(float x) const
{
    float height = 0;
    // Neighbours are asked first, so they decide wherever their range overlaps this block's.
    for (const TerrainBlock* block : std::initializer_list<const TerrainBlock*>{previous, next, this}) {
        if (block && block->getHeightInsideAt(height, x))
            return height;
    }
    const EdgeVertex& first = vertices.front();
    const EdgeVertex& last = vertices.back();
    // No block covers x, so the gap on the nearer side is bridged. With ends at 10 and 20, x = 8
    // is read between the previous block's last vertex and this block's first.
    if (x < (first.x + last.x) / 2)
        return previous ? heightBetween(previous->vertices.back(), first, x) : first.y;
    return next ? heightBetween(next->vertices.front(), last, x) : last.y;
}

Vec2 TerrainBlock::getNormalAt(float x) const
{
    // The slope is taken over one unit centred on x. Heights of 3 and 3.5 give a normal of about
    // (-0.45, 0.89).
    return normalOf(1, getHeightAt(x + 0.5f) - getHeightAt(x - 0.5f));
}

float TerrainBlock::getAngleAt(float x) const
{
    // The angle is measured from straight up, in radians, and is negative where the ground rises.
    // The normal (-0.45, 0.89) gives about -0.47.
    const Vec2 normal = getNormalAt(x);
    return std::atan2(normal.x, normal.y);
}

// Neighbouring blocks share their end vertex, so across a seam the neighbour is one further in.
std::pair<EdgeVertex, EdgeVertex> TerrainBlock::neighboursOf(int i) const
{
    // At an outer end with no neighbour the vertex stands in for itself, which makes the slope
    // one-sided.
    const EdgeVertex before = i > 0      ? vertices[i - 1]
                              : previous ? previous->vertices[previous->lastIndex() - 1]
                                         : vertices[i];
    const EdgeVertex after = i < lastIndex() ? vertices[i + 1] : next ? next->vertices[1] : vertices[i];
    return {before, after};
}

Vec2 TerrainBlock::getNormalForSegment(int i) const
{
    const auto [before, after] = neighboursOf(i);
    return normalOf(after.x - before.x, after.y - before.y);
}

bool TerrainBlock::isUnlit() const
{
    return ceiling || theme->ambient >= 0.99f;
}

float TerrainBlock::lightFor(Vec2 normal) const
{
    // With ambient 0.4 and facing 0.5 the light is 0.4 + 0.5 * 0.6 = 0.7 before the highlight. A
    // negative facing takes it below ambient.
    const float facing = glm::dot(normal, theme->lightDirection);
    // Ground that faces away from the light has no fractional power.
    const float highlight = std::pow(facing, theme->specularPower);
    return theme->ambient + facing * (1 - theme->ambient) +
           theme->specular * (std::isfinite(highlight) ? highlight : 0);
}

float TerrainBlock::getLightForSegment(int i) const
{
    if (isUnlit())
        return 1;
    const auto [before, after] = neighboursOf(i);
    // Both neighbours must lie in the shadow. With a shadow from 10 to 20 and vertices at 9, 10
    // and 11, the one at 10 is still lit.
    for (const Range& shadow : shadowRanges) {
        if (before.x >= shadow.from && after.x <= shadow.to)
            return theme->ambient;
    }
    return lightFor(getNormalForSegment(i));
}

float TerrainBlock::getLightAt(float x) const
{
    // Shadow ranges play no part here.
    return isUnlit() ? 1 : lightFor(getNormalAt(x));
}
