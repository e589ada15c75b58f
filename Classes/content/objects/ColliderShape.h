#pragma once

#include <string>

// The outline of an object's collider. The physics world knows it as PhysicsObject::Shape.
enum class ColliderShape { Box, Circle, Triangle, Cog };

std::string enumToString(ColliderShape shape);
// Box, with a content error, for an unknown name.
ColliderShape parseColliderShape(const std::string& name);
