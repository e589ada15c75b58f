/*
 * Keeps a scene node on a Box2D body, drawn between the pose before the last step and the present
 * one. setBody registers the node for syncing and, for an owned body, routes its contacts here,
 * from where onCollision passes them to the callback.
 */
#include "world/physics/KRPhysicsNode.h"

#include "engine/physics/Box2DMath.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

KRPhysicsNode* KRPhysicsNode::create(PhysicsSimulation* simulation, Type type, bool registerForSimulation)
{
    return make<KRPhysicsNode>(simulation, type, registerForSimulation);
}

KRPhysicsNode::KRPhysicsNode(PhysicsSimulation* simulation, Type type, bool registerForSimulation)
    : PhysicsObject(simulation, type, registerForSimulation)
{}

KRPhysicsNode::~KRPhysicsNode()
{
    // This comes before setBody, which forgets the body. Without a simulation getBody gives null
    // and nothing is queued.
    if (ownsBody && getBody())
        getSimulation()->queueBodyDestruction(body);
    setBody(nullptr, false);
}

void KRPhysicsNode::setBody(b2Body* value, bool owns)
{
    // A body that is only followed keeps reporting to its owner.
    if (ownsBody && getBody())
        body->GetUserData().pointer = 0;
    body = value;
    ownsBody = owns;
    // Leaving the list first keeps a second call from entering the node twice, and a null body
    // leaves it unlisted.
    if (getSimulation())
        getSimulation()->removeSyncNode(this);
    if (!getBody())
        return;
    getSimulation()->addSyncNode(this);
    if (owns)
        receiveContactsOf(body);
    // Otherwise the next sync would blend from the pose of the former body.
    updatePreviousPosition();
}

void KRPhysicsNode::onCollision(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact)
{
    if (collisionCallback)
        collisionCallback(other, own, otherFixture, contact);
}

void KRPhysicsNode::updatePreviousPosition()
{
    if (body)
        previousPose = BodyPose::of(*body);
}

void KRPhysicsNode::syncPhysicsTransform(float alpha)
{
    if (!followsBody || !getBody())
        return;
    drawnPose = previousPose.towards(BodyPose::of(*body), alpha);
    setPosition(toVec2(drawnPose.position));
    setRotation(toNodeRotation(drawnPose.angle));
}

void KRPhysicsNode::visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags)
{
    // Places a new node at the body's present pose on its first visit, even if no sync has run
    // yet.
    if (!std::exchange(drawnOnce, true))
        syncPhysicsTransform(1);
    Node::visit(renderer, parentTransform, flags);
}
