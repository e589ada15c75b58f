#pragma once

#include "world/physics/PhysicsObject.h"

// Gives the object a static body with a thin sensor, tall enough that no car can pass over or under it.
inline void createUprightSensor(PhysicsObject& object, b2Vec2 position, float gravityScale)
{
    const PhysicsObject::Type type = object.getType();
    object.createBody(false, position, 0, gravityScale, false);
    object.createFixture(PhysicsObject::Shape::Box, {0.1f, 1000}, 0.1f, 0, PhysicsObject::categoryOf(type),
                         PhysicsObject::maskOf(type), true, {0, 0});
}
