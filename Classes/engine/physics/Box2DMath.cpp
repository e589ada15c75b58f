/*
 * Checks numbers, edges and polygons against limits drawn from Box2D's own constants; addEdge()
 * applies the edge check itself, while polygon callers must ask first.
 */
#include "engine/physics/Box2DMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kLargestValue = 1e9f;
constexpr float kSmallestArea = 1e-5f;
// Box2D merges a polygon's points that lie closer than this.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

// Keeps the first point of a close group and drops later ones, so the order of the points can
// affect the result.
std::vector<b2Vec2> welded(std::span<const b2Vec2> points)
{
    std::vector<b2Vec2> distinct;
    for (const b2Vec2 point : points) {
        const auto isClose = [point](b2Vec2 other) {
            return b2DistanceSquared(point, other) < kWeldDistance * kWeldDistance;
        };
        if (std::ranges::none_of(distinct, isClose))
            distinct.push_back(point);
    }
    return distinct;
}

} // namespace

bool isUsable(float value)
{
    // Comparisons with NaN are false, so NaN is rejected along with infinity.
    return std::abs(value) <= kLargestValue;
}

bool isUsable(b2Vec2 point)
{
    return isUsable(point.x) && isUsable(point.y);
}

bool isUsableEdge(b2Vec2 from, b2Vec2 to)
{
    return isUsable(from) && isUsable(to) && b2DistanceSquared(from, to) > b2_linearSlop * b2_linearSlop;
}

bool isUsablePolygon(std::span<const b2Vec2> points)
{
    if (points.size() > b2_maxPolygonVertices || !std::ranges::all_of(points, [](b2Vec2 p) { return isUsable(p); }))
        return false;
    const std::vector<b2Vec2> corners = welded(points);
    // Tries the triangles that share the first corner; if all are flat, the points lie on one
    // line. For (0,0), (4,0), (0,3) the cross product is 12 and the area 6, far above the bound of
    // 0.00012. Fewer than three distinct corners give no triangle and so false.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            const b2Vec2 a = corners[i] - corners[0];
            const b2Vec2 b = corners[j] - corners[0];
            // Long slivers vanish in rounding, so the bound grows with the sides.
            if (std::abs(b2Cross(a, b)) / 2 > kSmallestArea * std::max(1.0f, a.Length() * b.Length()))
                return true;
        }
    }
    return false;
}

b2Fixture* addEdge(b2Body& body, b2FixtureDef definition, b2Vec2 from, b2Vec2 to)
{
    if (!isUsableEdge(from, to))
        return nullptr;
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    // CreateFixture clones the shape, so a local edge is enough. The definition is a copy, which
    // leaves the caller's shape pointer alone.
    definition.shape = &edge;
    return body.CreateFixture(&definition);
}

} // namespace engine
