/*
 * Stores a node's placement and turns it into matrices on demand. The setters mark toParent as
 * stale, and getNodeToParentTransform() rebuilds it at the next call; world matrices are
 * multiplied up the parent chain each time. Code that changes a placement value must set the stale
 * flag too, or the old matrix stays in use.
 */
#include "engine/scene/Node.h"

#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace engine {

void Node::setPosition(Vec2 value)
{
    setPosition3D({value, position.z});
}

void Node::setPositionZ(float z)
{
    position.z = z;
    toParentStale = true;
}

void Node::setPosition3D(Vec3 value)
{
    position = value;
    // An explicit position ends the normalized one, or the next resize of the parent would
    // overwrite it.
    normalizedPosition.reset();
    toParentStale = true;
}

void Node::setNormalizedPosition(Vec2 fraction)
{
    normalizedPosition = fraction;
    followParentSize();
}

void Node::followParentSize()
{
    if (!normalizedPosition || !parent)
        return;
    // With a parent of 800 by 600, the fraction (0.5, 0.25) gives (400, 150). Without a parent the
    // fraction is merely kept.
    position = {*normalizedPosition * parent->contentSize.toVec(), position.z};
    toParentStale = true;
}

void Node::setAnchorPoint(Vec2 fraction)
{
    anchor = fraction;
    toParentStale = true;
}

void Node::setContentSize(Size value)
{
    contentSize = value;
    toParentStale = true;
    for (Node* child : children)
        child->followParentSize();
}

void Node::setRotation3D(Vec3 degrees)
{
    rotation = degrees;
    toParentStale = true;
}

void Node::setScale(float value)
{
    scale = Vec3(value);
    toParentStale = true;
}

void Node::setScale(float x, float y)
{
    scale = {x, y, scale.z};
    toParentStale = true;
}

void Node::setAdditionalTransform(const std::optional<Mat4>& value)
{
    additionalTransform = value ? std::make_unique<Mat4>(*value) : nullptr;
    toParentStale = true;
}

// The given matrix holds until a setter marks it stale; it is then rebuilt from the separate
// values and lost.
void Node::setNodeToParentTransform(const Mat4& value)
{
    toParent = value;
    toParentStale = false;
}

const Mat4& Node::getNodeToParentTransform() const
{
    if (!std::exchange(toParentStale, false))
        return toParent;

    // Positive degrees turn clockwise: 90 gives c = 0 and s = -1, so the x axis points down.
    const float angle = -glm::radians(rotation.z);
    const float c = angle == 0 ? 1 : std::cos(angle);
    const float s = angle == 0 ? 0 : std::sin(angle);
    toParent = Mat4({c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {position, 1});
    // Each turn is multiplied on the right, so a point is scaled first, then turned about x, y and
    // z, and moved last.
    if (rotation.y != 0)
        toParent = glm::rotate(toParent, glm::radians(rotation.y), {0, 1, 0});
    if (rotation.x != 0)
        toParent = glm::rotate(toParent, glm::radians(rotation.x), {1, 0, 0});
    for (int axis = 0; axis < 3; ++axis)
        toParent[axis] *= scale[axis];

    const Vec2 pivot = getAnchorPointInPoints();
    // Shifts the origin so that the anchor lands on position. At position (200, 100) with scale 2
    // and pivot (50, 25), the origin goes to (100, 50).
    toParent[3] -= toParent[0] * pivot.x + toParent[1] * pivot.y;
    if (additionalTransform)
        toParent *= *additionalTransform;
    return toParent;
}

Mat4 Node::getNodeToWorldTransform() const
{
    return parent ? parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const
{
    return transformPoint(getNodeToWorldTransform(), local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const
{
    const Mat4 toWorld = getNodeToWorldTransform();
    // Only x and y count: the translation comes off first, then the 2 by 2 part is undone.
    return glm::inverse(glm::mat2(toWorld)) * (world - Vec2(toWorld[3]));
}

Rect Node::getBoundingBox() const
{
    return transformRect(getNodeToParentTransform(), {0, 0, contentSize.width, contentSize.height});
}

Rect Node::getWorldBoundingBox() const
{
    return transformRect(getNodeToWorldTransform(), {0, 0, contentSize.width, contentSize.height});
}

} // namespace engine
