#pragma once

#include "engine/scene/Node.h"

#include <box2d/box2d.h>

class BlockDefinition;
class PhysicsSimulation;

// A chain of planks hung between two points of the ground. The planks are its children.
class Bridge : public engine::Node {
public:
    // The definition's texture dresses the planks.
    static Bridge* create(PhysicsSimulation* simulation, b2Body* ground, b2Vec2 start, b2Vec2 end, int count,
                          float thickness, const BlockDefinition* block);

private:
    void addPlankNode(PhysicsSimulation* simulation, b2Body* plank, const BlockDefinition& block);
};
