#pragma once

#include "engine/scene/Node.h"
#include "world/physics/BodyPose.h"
#include "world/physics/IPhysicsSyncNode.h"
#include "world/physics/PhysicsObject.h"

#include <functional>
#include <string>

class RaceLayer;
class TerrainBlock;

// A node that follows a body. It may be removed at any time: a body that it owns goes in the next step.
class KRPhysicsNode : public engine::Node, public PhysicsObject, public IPhysicsSyncNode {
public:
    using CollisionCallback =
        std::function<void(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact*)>;

    static KRPhysicsNode* create(PhysicsSimulation* simulation, Type type, bool registerForSimulation);
    KRPhysicsNode(PhysicsSimulation* simulation, Type type, bool registerForSimulation);
    ~KRPhysicsNode() override;

    // Builds a scene file where its own coordinates put it, with a node under the parent for each image. Every body
    // is owned by one node: that of its first image, or an empty one.
    static void loadJson(PhysicsSimulation* simulation, const std::string& path, engine::Node* parent,
                         bool keepUnboundImages, const std::function<void(KRPhysicsNode*)>& onNode);
    // Builds the level object of that name from the terrain scene, if there is one, and hands its nodes to the block.
    static void loadBlockObject(RaceLayer* layer, PhysicsSimulation* simulation, engine::Node* parent,
                                TerrainBlock* block, b2Vec2 position, const std::string& name);

    // An owned body reports its contacts to this node, and is destroyed after it.
    void setBody(b2Body* value, bool owns);
    bool ownsItsBody() const { return ownsBody; }
    void setFollowsBody(bool value) { followsBody = value; }
    void setCollisionCallback(CollisionCallback callback) { collisionCallback = std::move(callback); }
    // As of the last syncPhysicsTransform.
    const BodyPose& getDrawnPose() const { return drawnPose; }

    void onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact) override;
    void updatePreviousPosition() override;
    void syncPhysicsTransform(float alpha) override;
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, engine::DrawFlags flags) override;

private:
    BodyPose previousPose;
    BodyPose drawnPose;
    CollisionCallback collisionCallback;
    bool drawnOnce = false;
    bool ownsBody = false;
    bool followsBody = true;
};
