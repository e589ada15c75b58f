/*
 * Defines the plain value types for positions, sizes and boxes on top of glm. Size and Rect turn
 * into Vec2 where arithmetic is needed, and Rect::between() leads back from two corners to a box.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// Vectors start as zero and matrices as the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

struct Size {
    float width = 0;
    float height = 0;

    Vec2 toVec() const { return {width, height}; }
    Vec2 center() const { return {width / 2, height / 2}; }
    Size operator*(float factor) const { return {width * factor, height * factor}; }
    Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float maxX() const { return x + width; }
    float maxY() const { return y + height; }
    Vec2 origin() const { return {x, y}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    Size size() const { return {width, height}; }
    // Edges count as inside, so a point on the border shared by two rectangles lies in both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY(); }
    // Edges do not count here: rectangles that merely touch do not overlap.
    bool overlaps(const Rect& r) const { return x < r.maxX() && r.x < maxX() && y < r.maxY() && r.y < maxY(); }
    // Scales the position too, so the rectangle moves unless its origin is zero.
    Rect operator*(float factor) const { return {x * factor, y * factor, width * factor, height * factor}; }
    bool operator==(const Rect&) const = default;

    // Does not sort the corners; a low above its high gives a negative size.
    static Rect between(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }
};

// Empty when the two do not overlap.
Rect intersection(const Rect& a, const Rect& b);
// An empty rectangle still counts as a point: enclosing a default Rect draws the box out to the
// origin.
Rect enclosing(const Rect& a, const Rect& b);

Vec2 transformPoint(const Mat4& transform, Vec2 point);
// The upright box around the transformed rectangle.
Rect transformRect(const Mat4& transform, const Rect& rect);

// The zero vector stays zero.
Vec2 normalized(Vec2 v);
Vec3 normalized(Vec3 v);
// Counter-clockwise.
Vec2 rotated(Vec2 v, float radians);

} // namespace engine
