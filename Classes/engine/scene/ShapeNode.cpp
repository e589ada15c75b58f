/*
 * Turns lines, polygons and circles into quads when they are asked for, and hands the whole batch
 * to the renderer at each draw. Outlines are built side by side in drawLine and fills as fans in
 * fillPolygon; both store through addQuad, so a later change of line width leaves earlier shapes
 * alone.
 */
#include "engine/scene/ShapeNode.h"

#include "engine/render/Renderer.h"

#include <numbers>

namespace engine {
namespace {

constexpr int kCircleSides = 24;

std::array<Vec2, kCircleSides> circlePoints(Vec2 center, float radius)
{
    std::array<Vec2, kCircleSides> points;
    for (int i = 0; i < kCircleSides; ++i)
        points[i] = center + rotated({radius, 0}, 2 * std::numbers::pi_v<float> * i / kCircleSides);
    return points;
}

} // namespace

void ShapeNode::drawLine(Vec2 from, Vec2 to, ColorF stroke)
{
    const Vec2 along = normalized(to - from);
    // Half the width goes to each side: from (0, 0) to (10, 0) at width 2, side is (0, 1) and the
    // quad spans y from -1 to 1.
    const Vec2 side = Vec2(-along.y, along.x) * lineWidth / 2.0f;
    addQuad({from - side, to - side, from + side, to + side}, stroke);
}

void ShapeNode::drawPolygon(std::span<const Vec2> points, ColorF stroke)
{
    // The remainder joins the last point to the first.
    for (std::size_t i = 0; i < points.size(); ++i)
        drawLine(points[i], points[(i + 1) % points.size()], stroke);
}

void ShapeNode::drawCircle(Vec2 center, float radius, ColorF stroke)
{
    drawPolygon(circlePoints(center, radius), stroke);
}

void ShapeNode::fillPolygon(std::span<const Vec2> points, ColorF fill)
{
    // A fan around the first point. The doubled last corner makes each quad a triangle, so five
    // points give three quads and fewer than three give none.
    for (std::size_t i = 2; i < points.size(); ++i)
        addQuad({points[0], points[i - 1], points[i], points[i]}, fill);
}

void ShapeNode::fillCircle(Vec2 center, float radius, ColorF fill)
{
    fillPolygon(circlePoints(center, radius), fill);
}

void ShapeNode::addQuad(const std::array<Vec2, 4>& corners, ColorF fill)
{
    Quad& quad = quads.emplace_back();
    for (std::size_t i = 0; i < quad.size(); ++i)
        quad[i] = {Vec3(corners[i], 0), premultiplied(toColor4(fill))};
}

void ShapeNode::draw(Renderer& renderer, const Mat4& transform, DrawFlags flags)
{
    renderer.addQuads({.pass = passFor(flags), .globalZ = getGlobalZOrder()}, quads, transform);
}

} // namespace engine
