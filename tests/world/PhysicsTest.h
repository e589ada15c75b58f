/*
 * Gives physics tests a world that moves when they call step() or simulate(), and helpers that
 * fill it with bodies, with or without a PhysicsObject to own them.
 */
#pragma once

#include "tests/support/ContentTest.h"
#include "world/physics/PhysicsSimulation.h"

// A weightless simulation without a race, and a running scene for its nodes.
class PhysicsTest : public ContentTest {
protected:
    using Type = PhysicsObject::Type;
    using Shape = PhysicsObject::Shape;

    // Runs after the simulation and the scene below are made, as members are initialized before a
    // constructor's body.
    PhysicsTest() { PhysicsSimulation::setupPhysics(); }

    void step(int count = 1)
    {
        // Simulates step by step, so no fraction of a step is left over to shift where nodes are
        // drawn.
        for (int i = 0; i < count; ++i)
            simulation->simulate(PhysicsSimulation::kStepSeconds);
    }

    // Gives the object a unit box with its type's filter.
    static b2Body* addBox(PhysicsObject& object, b2Vec2 position, bool dynamic, bool sensor = false)
    {
        const Type type = object.getType();
        b2Body* body = object.createBody(dynamic, position, 0, 1, false);
        object.createFixture(Shape::Box, {1, 1}, 1, 0, PhysicsObject::categoryOf(type), PhysicsObject::maskOf(type),
                             sensor, {0, 0});
        return body;
    }

    // The body has no fixture, so it touches nothing, and no PhysicsObject stands behind it.
    b2Body* addBareBody(b2Vec2 position, b2BodyType type = b2_dynamicBody)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position = position;
        return world().CreateBody(&definition);
    }

    b2World& world() { return *simulation->getWorld(); }

    std::unique_ptr<PhysicsSimulation> simulation = std::make_unique<PhysicsSimulation>(b2Vec2_zero, nullptr);
    engine::Scene* scene = showScene();
};
