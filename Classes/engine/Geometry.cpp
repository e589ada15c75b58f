/*
 * Works out boxes from their low and high corners and applies matrices to points and boxes in the
 * plane.
 */
#include "engine/Geometry.h"

#include <cmath>

namespace engine {

Rect intersection(const Rect& a, const Rect& b)
{
    const Vec2 low = glm::max(a.origin(), b.origin());
    const Vec2 high = glm::min(Vec2(a.maxX(), a.maxY()), Vec2(b.maxX(), b.maxY()));
    // Raising the high corner to the low one prevents a negative size: spans 0 to 2 and 5 to 6
    // give low 5, high 2, width 0.
    return Rect::between(low, glm::max(low, high));
}

Rect enclosing(const Rect& a, const Rect& b)
{
    return Rect::between(glm::min(a.origin(), b.origin()),
                         glm::max(Vec2(a.maxX(), a.maxY()), Vec2(b.maxX(), b.maxY())));
}

Vec2 transformPoint(const Mat4& transform, Vec2 point)
{
    // Takes z as 0 and does not divide by w, so it suits transforms without perspective.
    return Vec2(transform[0]) * point.x + Vec2(transform[1]) * point.y + Vec2(transform[3]);
}

Rect transformRect(const Mat4& transform, const Rect& rect)
{
    const Vec2 center = transformPoint(transform, rect.center());
    // Half the size of the new box. A 4 by 2 rectangle turned by 90 degrees reaches 1 across and 2
    // up.
    const Vec2 reach = (glm::abs(Vec2(transform[0]) * rect.width) + glm::abs(Vec2(transform[1]) * rect.height)) / 2.0f;
    return Rect::between(center - reach, center + reach);
}

Vec2 normalized(Vec2 v)
{
    const float length = glm::length(v);
    return length > 0 ? v / length : Vec2();
}

Vec3 normalized(Vec3 v)
{
    const float length = glm::length(v);
    return length > 0 ? v / length : Vec3();
}

Vec2 rotated(Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace engine
