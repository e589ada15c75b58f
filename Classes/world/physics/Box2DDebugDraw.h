#pragma once

#include "engine/scene/ShapeNode.h"

#include <box2d/b2_draw.h>

#include <vector>

// Draws a world's shapes and joints into a node, for b2World::DebugDraw. The caller clears the node.
class Box2DDebugDraw : public b2Draw {
public:
    // The scale is node units per physics unit.
    Box2DDebugDraw(engine::ShapeNode* node, float scale);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) override;
    void DrawTransform(const b2Transform& transform) override;
    void DrawPoint(const b2Vec2& point, float size, const b2Color& color) override;

private:
    engine::Vec2 scaled(b2Vec2 point) const { return {point.x * scale, point.y * scale}; }
    std::vector<engine::Vec2> scaled(const b2Vec2* vertices, int count) const;

    engine::Handle<engine::ShapeNode> node;
    float scale;
};
