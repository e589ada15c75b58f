#pragma once

#include "engine/render/DrawState.h"
#include "engine/scene/Node.h"

#include <span>

namespace engine {

// Plain lines and filled shapes, kept until clear(). For debug drawing.
class ShapeNode : public Node {
public:
    static ShapeNode* create() { return make<ShapeNode>(); }

    void clear() { quads.clear(); }
    bool isEmpty() const { return quads.empty(); }
    // In the node's own units.
    void setLineWidth(float width) { lineWidth = width; }

    void drawLine(Vec2 from, Vec2 to, ColorF stroke);
    void drawPolygon(std::span<const Vec2> points, ColorF stroke);
    void drawCircle(Vec2 center, float radius, ColorF stroke);
    // Convex.
    void fillPolygon(std::span<const Vec2> points, ColorF fill);
    void fillCircle(Vec2 center, float radius, ColorF fill);

    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

private:
    void addQuad(const std::array<Vec2, 4>& corners, ColorF fill);

    std::vector<Quad> quads;
    float lineWidth = 1;
};

} // namespace engine
