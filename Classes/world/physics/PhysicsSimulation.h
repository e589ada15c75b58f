#pragma once

#include "engine/Object.h"
#include "world/physics/Joint.h"
#include "world/physics/PhysicsObject.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class IPhysicsSyncNode;
class RaceLayer;

struct RayCastHit {
    PhysicsObject* object = nullptr;
    b2Vec2 point{0, 0};
};

// Owns the physics world of one race or one vehicle preview. It advances it in fixed steps, hands its contacts to the
// objects on both sides, and destroys things only between steps.
//
// Its owner holds it in a unique_ptr. It is an engine Object only so that what lives in it can refer to it weakly: a
// node may linger in the release pool after the world has gone.
class PhysicsSimulation : public engine::Object, private b2ContactListener, private b2DestructionListener {
public:
    static constexpr float kStepSeconds = 1.0f / 60.0f;

    // Fills the collision matrix. Call it once, before any world exists.
    static void setupPhysics();

    // The layer is null for previews.
    PhysicsSimulation(b2Vec2 gravity, RaceLayer* layer);
    ~PhysicsSimulation() override;

    b2World* getWorld() const { return world.get(); }

    // Runs the steps that the time is enough for, then places the nodes between the last two.
    void simulate(double dt);

    void registerPhysicsObject(PhysicsObject* object);
    void unregisterPhysicsObject(PhysicsObject* object);
    void addSyncNode(IPhysicsSyncNode* node);
    void removeSyncNode(IPhysicsSyncNode* node);
    // Puts every node where its body is.
    void initSyncNodes();

    // At the end of the step. An object that is a node leaves its parent; any other is deleted.
    void destroy(PhysicsObject* object);
    void destroyImmediately(PhysicsObject* object);
    void queueJointDestruction(Joint* joint);
    void queueBodyDestruction(b2Body* body);

    // The record lives as long as the joint.
    Joint* addJoint(b2Joint* joint);
    Joint* createJoint(const b2JointDef* definition);
    // The newest of that name, or null.
    Joint* findJointByName(const std::string& name) const;

    // Times are seconds of the step clock. An interval of 0 or less means once.
    int addRunnable(std::function<void()> callable, float delay, float interval);
    void removeRunnable(int id);

    // The object is null and the point is `to` when nothing is hit.
    RayCastHit rayCastNearest(b2Vec2 from, b2Vec2 to, int categoryMask, PhysicsObject::SubType excluded,
                              bool ignoreSensors) const;
    b2Fixture* getFixtureAt(b2Vec2 point) const;

private:
    friend class PhysicsObject;

    struct Runnable {
        int id = 0;
        float timer = 0;
        float interval = 0;
        std::function<void()> callable;
        bool removed = false;
    };

    void step();
    void reportSensorContacts();
    void destroyPendingJoints();
    void destroyPendingBodies();
    void runRunnables();
    void destroyPendingObjects();
    void retireJoint(Joint* record);
    void forget(PhysicsObject* object);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    std::unique_ptr<b2World> world;
    RaceLayer* layer;
    std::vector<PhysicsObject*> registeredObjects;
    std::vector<IPhysicsSyncNode*> syncNodes;
    std::vector<std::unique_ptr<Joint>> jointRecords;
    // In the order of queuing, so that a run repeats whatever the addresses are.
    std::vector<PhysicsObject*> pendingObjects;
    std::vector<Joint*> pendingJoints;
    std::vector<b2Body*> pendingBodies;
    // A list, since a running callable may add another.
    std::list<Runnable> runnables;
    int nextRunnableId = 0;
    double accumulator = 0;
};
