#pragma once

#include "engine/physics/RubeJson.h"

#include <box2d/box2d.h>

namespace engine::rube {

// Makes the joint that a scene's entry describes: "revolute", "prismatic", "distance", "rope", "wheel", "weld", "motor"
// or "friction". Springs are given in Hz and turned into stiffness by the bodies' masses. Null for any other type.
b2Joint* createJoint(const Json& value, b2World& world, b2Body& bodyA, b2Body& bodyB);

} // namespace engine::rube
