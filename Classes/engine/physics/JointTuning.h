#pragma once

// Changes to joints and fixtures for which Box2D's own setters are not enough.

#include <box2d/box2d.h>

namespace engine {

void setMotor(b2WheelJoint& joint, float maxTorque, float speed);
// Keeps the spring's frequency.
void setDampingRatio(b2WheelJoint& joint, float ratio);
// The length that a spring seeks, or that a rod has.
void setRestLength(b2DistanceJoint& joint, float length);
// Reaches the contacts that the fixture already has, too.
void setFriction(b2Fixture& fixture, float friction);

} // namespace engine
