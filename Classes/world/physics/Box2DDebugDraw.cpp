/*
 * Receives shapes in physics units from Box2D, multiplies them by the scale and passes them to a
 * ShapeNode. Outlines are opaque, while fills have half the brightness and half the opacity. The
 * solid variants fill first and then call their outline counterparts, so the edge lies on top.
 */
#include "world/physics/Box2DDebugDraw.h"

using namespace engine;

namespace {

// In physics units.
constexpr float kLineWidth = 0.04f;
constexpr float kAxisLength = 0.4f;
constexpr float kPointRadiusPerSize = 0.02f;

ColorF stroke(const b2Color& color)
{
    return {color.r, color.g, color.b, 1};
}

ColorF fill(const b2Color& color)
{
    return {color.r / 2, color.g / 2, color.b / 2, 0.5f};
}

} // namespace

Box2DDebugDraw::Box2DDebugDraw(ShapeNode* node, float scale) : node(node), scale(scale)
{
    // The width grows with the scale so that lines keep their thickness relative to the bodies: at
    // 50 units it is 2.
    node->setLineWidth(kLineWidth * scale);
    // Restricts what b2World::DebugDraw sends to shapes and joints.
    SetFlags(e_shapeBit | e_jointBit);
}

std::vector<Vec2> Box2DDebugDraw::scaled(const b2Vec2* vertices, int count) const
{
    std::vector<Vec2> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(scaled(vertices[i]));
    return points;
}

void Box2DDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color)
{
    node->drawPolygon(scaled(vertices, count), stroke(color));
}

void Box2DDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color)
{
    node->fillPolygon(scaled(vertices, count), fill(color));
    DrawPolygon(vertices, count, color);
}

void Box2DDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    node->drawCircle(scaled(center), radius * scale, stroke(color));
}

void Box2DDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    node->fillCircle(scaled(center), radius * scale, fill(color));
    DrawCircle(center, radius, color);
    // Box2D passes a unit vector as the axis, so this line runs from the centre to the rim and
    // shows how far the circle has turned.
    DrawSegment(center, center + radius * axis, color);
}

void Box2DDebugDraw::DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color)
{
    node->drawLine(scaled(from), scaled(to), stroke(color));
}

void Box2DDebugDraw::DrawTransform(const b2Transform& transform)
{
    DrawSegment(transform.p, transform.p + kAxisLength * transform.q.GetXAxis(), {1, 0, 0});
    DrawSegment(transform.p, transform.p + kAxisLength * transform.q.GetYAxis(), {0, 1, 0});
}

void Box2DDebugDraw::DrawPoint(const b2Vec2& point, float size, const b2Color& color)
{
    // A size of 5 at a scale of 50 gives a radius of 5 node units.
    node->fillCircle(scaled(point), size * kPointRadiusPerSize * scale, stroke(color));
}
