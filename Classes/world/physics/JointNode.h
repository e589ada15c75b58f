#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"
#include "world/physics/IPhysicsSyncNode.h"

#include <box2d/b2_joint.h>

class PhysicsSimulation;
struct JointMaterial;

// A textured strip between the two anchors of a joint: a rope, a chain, a rod. Remove it before the joint goes.
class JointNode : public engine::Node, public IPhysicsSyncNode {
public:
    JointNode(PhysicsSimulation* simulation, b2Joint* joint, const JointMaterial& material);
    ~JointNode() override;

    void updatePreviousPosition() override;
    void syncPhysicsTransform(float alpha) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    struct Anchors {
        b2Vec2 a;
        b2Vec2 b;
    };

    void placeStrip();

    engine::Weak<PhysicsSimulation> simulation;
    b2Joint* joint;
    float width;
    engine::Handle<engine::Texture> texture;
    Mesh strip;
    engine::Renderer::CustomLook look = 0;
    Anchors previous;
    Anchors current;
};
