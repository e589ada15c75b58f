#pragma once

#include "engine/scene/Node.h"

class b2World;

namespace engine {
class ShapeNode;
}

enum class DebugDrawMode { Off, OverWorld, Alone };

// The parent of every node of the race world. Its depth axis is tilted by 45 degrees, so depth shows as height.
class GameContentNode : public engine::Node {
public:
    static GameContentNode* create() { return engine::make<GameContentNode>(); }

    static engine::Vec3 getGlobalZAxis() { return {0, kTilt, -kTilt}; }

    void setDebugDraw(DebugDrawMode mode, b2World* physicsWorld, engine::ShapeNode* shapes);

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, engine::DrawFlags flags) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    static constexpr float kTilt = 0.70710677f;

    engine::ShapeNode* debugDrawNode = nullptr;
    b2World* world = nullptr;
    bool debugDrawing = false;
};
