/*
 * Skews the depth axis for everything below it and can draw the physics shapes over the scene or
 * instead of it.
 */
#include "world/GameContentNode.h"

#include "engine/scene/ShapeNode.h"

#include <box2d/b2_world.h>

using namespace engine;

void GameContentNode::setDebugDraw(DebugDrawMode mode, b2World* physicsWorld, ShapeNode* shapes)
{
    world = physicsWorld;
    debugDrawNode = shapes;
    debugDrawing = mode != DebugDrawMode::Off && world && shapes;
    // Reaches two levels down. The shapes come last, in case this loop has just hidden them.
    for (Node* child : getChildren()) {
        child->setVisible(mode != DebugDrawMode::Alone);
        for (Node* grandchild : child->getChildren())
            grandchild->setVisible(mode != DebugDrawMode::Alone);
    }
    if (shapes)
        shapes->setVisible(debugDrawing);
}

void GameContentNode::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    if (!isVisible())
        return;
    Mat4 transform = parentTransform * getNodeToParentTransform();
    // Replaces the depth axis, so a child at depth 1 shifts by (0, -0.707, 0.707).
    transform[2] = Vec4(-getGlobalZAxis(), 0);
    visitContent(renderer, transform, flags);
}

void GameContentNode::draw(Renderer& /*renderer*/, const Mat4& /*transform*/, DrawFlags /*flags*/)
{
    if (!debugDrawing)
        return;
    debugDrawNode->clear();
    world->DebugDraw();
}
