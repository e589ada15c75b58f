#pragma once

#include "engine/Geometry.h"

#include <box2d/box2d.h>

#include <span>

namespace engine {

constexpr float kDegreesPerRadian = 57.29578f;

inline Vec2 toVec2(b2Vec2 v)
{
    return {v.x, v.y};
}

inline b2Vec2 toB2(Vec2 v)
{
    return {v.x, v.y};
}

// Nodes turn clockwise in degrees, bodies counter-clockwise in radians.
inline float toNodeRotation(float radians)
{
    return -kDegreesPerRadian * radians;
}

// Box2D aborts the process on a shape it cannot use, so whatever comes from a file passes these first.

// Finite, and near enough to the origin for its products to be so too.
bool isUsable(float value);
bool isUsable(b2Vec2 point);
bool isUsableEdge(b2Vec2 from, b2Vec2 to);
// 3 to 8 points, in any order, whose hull has an area.
bool isUsablePolygon(std::span<const b2Vec2> points);

// Adds a two-sided edge with the definition's other values. Null, and nothing added, for an unusable edge.
b2Fixture* addEdge(b2Body& body, b2FixtureDef definition, b2Vec2 from, b2Vec2 to);

} // namespace engine
