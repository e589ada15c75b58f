/*
 * Adds the 3D flag to the draw flags from its parent and otherwise runs the ordinary visit,
 * transform unchanged.
 */
#pragma once

#include "engine/scene/Node.h"

// Draws its subtree as depth-tested content.
class Node3D : public engine::Node {
public:
    static Node3D* create() { return engine::make<Node3D>(); }

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, engine::DrawFlags flags) override
    {
        Node::visit(renderer, parentTransform, flags | engine::kDrawAs3D);
    }
};
