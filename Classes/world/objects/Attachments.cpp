/*
 * Looks up a named node below the owner and hangs the attachment on it, in one of two ways.
 * Sprites and particles become a child of that node through hangOn. A physics scene is loaded
 * under the owner instead, and attachScene ties each of its nodes to the body that the target
 * carries in its user data. The result is empty when the target, the picture or the carrying body
 * is lacking.
 */
#include "world/objects/Attachments.h"

#include "content/objects/AttachmentDefinition.h"
#include "core/render/DepthSprite.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "world/objects/AttachedParticleSystem.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/PhysicsSimulation.h"

using namespace engine;

namespace {

using Nodes = std::vector<Node*>;

constexpr int kSpriteZOrder = 9;
constexpr int kParticlesZOrder = 12;

Nodes hangOn(Node& target, Node* attachment, int zOrder)
{
    if (!attachment)
        return {};
    attachment->setName("A");
    target.addChild(attachment, zOrder);
    return {attachment};
}

Node* createSprite(const AttachmentDefinition& definition)
{
    Sprite* sprite = DepthSprite::create(definition.source);
    if (sprite) {
        sprite->setScale(definition.scale);
        sprite->setPosition(definition.offset);
    }
    return sprite;
}

// The weld breaks at the first touch of anything but a pick-up.
void makeBreakable(KRPhysicsNode& node, Joint& weld)
{
    // The weld also goes with the node's body, by which time the node is no more.
    weld.callback = node.guarded([&node] { node.setCollisionCallback({}); });
    // Box2D is locked while it reports contacts, so the joint is queued for destruction and not
    // destroyed here. The callback refers to the weld, which is why the weld's own callback clears
    // it.
    node.setCollisionCallback([&node, &weld](PhysicsObject* other, b2Fixture*, b2Fixture*, b2Contact*) {
        if (other && other->getType() != PhysicsObject::Type::Collectible)
            node.getSimulation()->queueJointDestruction(&weld);
    });
}

// Brings a body of the scene, which lies around the origin, over to its carrier.
void mount(KRPhysicsNode& node, b2Body& carrier, const AttachmentDefinition& definition, b2Vec2 offset)
{
    b2Body& body = *node.getBody();
    const bool isRoot = node.getName() == definition.rootBody;
    const b2Vec2 place = body.GetPosition() + offset;
    // With rotate, the root's place is turned with the carrier; otherwise it is only shifted. For
    // a carrier at (10, 5) turned by 90 degrees, a place of (1, 0) becomes (10, 6) in the first
    // case and (11, 5) in the second.
    if (isRoot && definition.rotate)
        body.SetTransform(carrier.GetWorldPoint(place), carrier.GetAngle());
    else
        body.SetTransform(carrier.GetPosition() + place, body.GetAngle());
    if (!isRoot)
        return;

    // Initialize takes the anchors and the relative angle from where the bodies are now, so it
    // must follow SetTransform.
    b2WeldJointDef weld;
    weld.Initialize(&body, &carrier, body.GetPosition());
    Joint* record = node.getSimulation()->createJoint(&weld);
    if (definition.breakable)
        makeBreakable(node, *record);
}

Nodes attachScene(PhysicsSimulation* simulation, Node& owner, Node& target, const AttachmentDefinition& definition,
                  Vec2 offset)
{
    // Without a body to carry it, or with an unusable offset, nothing is loaded.
    auto* carrier = static_cast<b2Body*>(target.getUserData());
    if (!carrier || !isUsable(toB2(offset)))
        return {};
    Nodes nodes;
    KRPhysicsNode::loadJson(simulation, definition.source, &owner, true, [&](KRPhysicsNode* node) {
        node->setScale(node->getScale() * definition.scale);
        node->setLocalZOrder(target.getLocalZOrder());
        if (node->ownsItsBody()) {
            mount(*node, *carrier, definition, toB2(offset));
        } else if (!node->getBody()) {
            node->setBody(carrier, false);
            // The carrier's body cannot be moved for this, so the offset goes to the children. It
            // is divided by the node's scale, already multiplied above, because that scale applies
            // to them again: an offset of 6 at scale 2 is a shift of 3.
            for (Node* sprite : node->getChildren())
                sprite->setPosition(sprite->getPosition() + offset / node->getScale());
        }
        node->updatePreviousPosition();
        node->syncPhysicsTransform(1);
        nodes.push_back(node);
    });
    return nodes;
}

} // namespace

Nodes createAttachment(PhysicsSimulation* simulation, Node* parent, Node* owner, const AttachmentDefinition& definition,
                       const std::string& nodeName, Vec2 offset)
{
    Node* target = owner->findDescendant(nodeName);
    if (!target) {
        log("No node '%s' to attach '%s' to", nodeName.c_str(), definition.source.c_str());
        return {};
    }
    switch (definition.type) {
    case AttachmentType::Sprite:
        return hangOn(*target, createSprite(definition), kSpriteZOrder);
    case AttachmentType::Particle:
        return hangOn(*target, AttachedParticleSystem::create(parent, definition), kParticlesZOrder);
    // The extra offset reaches physics scenes alone; sprites and particles use just the
    // definition's.
    case AttachmentType::PhysicsObject:
        return attachScene(simulation, *owner, *target, definition, definition.offset + offset);
    }
    return {};
}

Nodes createAttachment(PhysicsSimulation* simulation, Node* parent, Node* owner, const AttachmentDefinition& definition)
{
    return createAttachment(simulation, parent, owner, definition, definition.node, {});
}
