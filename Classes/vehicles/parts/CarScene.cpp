/*
 * Builds a vehicle's cached model into the physics world and passes on the errors found in it.
 * Lookups share one path: a hit is returned as it is, while a miss is reported and answered with a
 * newly created object of the requested kind.
 */
#include "vehicles/parts/CarScene.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "core/render/ResourceCache.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Maps a joint class to the definition that creates it. The general case serves b2RevoluteJoint
// and also plain b2Joint, which is abstract and has no definition of its own to create.
template <class Kind>
struct DefinitionOf {
    using Type = b2RevoluteJointDef;
};
template <>
struct DefinitionOf<b2WheelJoint> {
    using Type = b2WheelJointDef;
};
template <>
struct DefinitionOf<b2DistanceJoint> {
    using Type = b2DistanceJointDef;
};

} // namespace

CarScene::CarScene(const std::string& id, b2World& physicsWorld, PhysicsObject& owner)
    : RubeScene(ResourceCache::getInstance()->getVehicleModel(id), physicsWorld,
                {.bodyUserData = reinterpret_cast<std::uintptr_t>(&owner)}),
      vehicleId(id), world(physicsWorld)
{
    for (const std::string& error : getErrors())
        reportContentError(Utils::makeString("Scene of vehicle %s: %s", vehicleId.c_str(), error.c_str()));
}

b2Body* CarScene::body(const std::string& name)
{
    if (b2Body* found = findBody(name))
        return found;
    reportMissing("body", name);
    return createStandIn();
}

template <class Kind>
Kind* CarScene::joint(const std::string& name)
{
    // The cast makes a joint of another kind count as missing.
    if (auto* found = dynamic_cast<Kind*>(findJoint(name)))
        return found;
    reportMissing("joint", name);
    typename DefinitionOf<Kind>::Type standIn;
    standIn.bodyA = createStandIn();
    standIn.bodyB = createStandIn();
    return static_cast<Kind*>(world.CreateJoint(&standIn));
}

// The template's body is visible only here, so a further kind of joint needs its own line or the
// program will not link.
template b2Joint* CarScene::joint(const std::string&);
template b2WheelJoint* CarScene::joint(const std::string&);
template b2RevoluteJoint* CarScene::joint(const std::string&);
template b2DistanceJoint* CarScene::joint(const std::string&);

Node* CarScene::node(Node& carNode, const std::string& name) const
{
    Node* found = carNode.getChildByName(name);
    if (!found) {
        reportMissing("image on the body", name);
        found = Node::create();
        carNode.addChild(found);
    }
    return found;
}

void CarScene::reportMissing(const char* kind, const std::string& name) const
{
    reportContentError(Utils::makeString("Scene of vehicle %s has no %s '%s'", vehicleId.c_str(), kind, name.c_str()));
}

b2Body* CarScene::createStandIn()
{
    // A default definition gives a static body, which stays in place, and without fixtures it
    // collides with nothing.
    const b2BodyDef standIn;
    return world.CreateBody(&standIn);
}
