#pragma once

#include "engine/physics/RubeScene.h"

#include <string>

class PhysicsObject;

namespace engine {
class Node;
}

// A vehicle's scene, built into a world with the owner behind every body. Whatever is asked for by name and missing is
// a content error, and a stand-in that touches nothing takes its place, so that a car never has to check.
class CarScene : public engine::RubeScene {
public:
    CarScene(const std::string& vehicleId, b2World& world, PhysicsObject& owner);

    b2Body* body(const std::string& name);
    // For b2Joint, b2WheelJoint, b2RevoluteJoint and b2DistanceJoint.
    template <class Kind = b2Joint>
    Kind* joint(const std::string& name);
    engine::Node* node(engine::Node& carNode, const std::string& name) const;

    void reportMissing(const char* kind, const std::string& name) const;

private:
    b2Body* createStandIn();

    std::string vehicleId;
    b2World& world;
};
