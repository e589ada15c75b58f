/*
 * Builds a hanging bridge as a row of dynamic boxes, hinged to one another and at both ends to the
 * ground body. create works from start to end and gives each plank a child node that carries its
 * picture.
 */
#include "world/terrain/Bridge.h"

#include "content/levels/BlockDefinition.h"
#include "core/render/DepthSprite.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/PhysicsSimulation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

using namespace engine;

namespace {

constexpr float kPlankFriction = 0.5f;
constexpr float kShortestHalfPlank = 0.05f;

void hinge(b2Body* a, b2Body* b, b2Vec2 anchor)
{
    // Initialize takes a world point and works out the local anchors from where the bodies are
    // now, so both must be in place already.
    b2RevoluteJointDef joint;
    joint.Initialize(a, b, anchor);
    a->GetWorld()->CreateJoint(&joint);
}

b2Body* createPlank(b2World& world, b2Vec2 position, float angle, b2Vec2 half)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = position;
    definition.angle = angle;
    b2Body* plank = world.CreateBody(&definition);

    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fixture = PhysicsObject::fixtureDefinitionFor(PhysicsObject::Type::Bridge);
    fixture.shape = &box;
    fixture.friction = kPlankFriction;
    fixture.density = 1;
    plank->CreateFixture(&fixture);
    return plank;
}

} // namespace

Bridge* Bridge::create(PhysicsSimulation* simulation, b2Body* ground, b2Vec2 start, b2Vec2 end, int count,
                       float thickness, const BlockDefinition* block)
{
    // One plank would make the divisor count - 1 zero.
    count = std::max(count, 2);
    const b2Vec2 span = end - start;
    const b2Vec2 pitch(span.x / count, span.y / count);
    // Planks are longer than their pitch, so neighbours overlap. A level span of 10 with 5 planks
    // has a pitch of 2, but planks 2.5 long.
    const b2Vec2 half(std::max(0.5f * (span.x / (count - 1) + 0.2f * pitch.y), kShortestHalfPlank), thickness / 2);
    // The clamp keeps slopes steeper than 45 degrees within the domain of asin.
    const float angle = std::asin(std::clamp(pitch.y / pitch.x, -1.0f, 1.0f));

    auto* bridge = make<Bridge>();
    b2Body* previous = ground;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 corner = start + static_cast<float>(i) * pitch;
        b2Body* plank = createPlank(*simulation->getWorld(), corner + b2Vec2(half.x, -half.y), angle, half);
        // The exchange yields the body before this one, the ground for the first plank, and
        // remembers this plank for the next hinge.
        hinge(std::exchange(previous, plank), plank, corner);
        bridge->addPlankNode(simulation, plank, *block);
    }
    hinge(previous, ground, end);
    return bridge;
}

void Bridge::addPlankNode(PhysicsSimulation* simulation, b2Body* plank, const BlockDefinition& block)
{
    KRPhysicsNode* node = KRPhysicsNode::create(simulation, PhysicsObject::Type::Bridge, false);
    node->setBody(plank, true);
    // A quarter turn about x lays the picture flat, with its height running into the depth.
    node->setAdditionalTransform(glm::rotate(Mat4(), -glm::half_pi<float>(), Vec3(1, 0, 0)));
    addChild(node);
    // Without a picture the plank still carries weight and collides.
    if (DepthSprite* sprite = DepthSprite::create(block.texture)) {
        const Vec2 factor = block.textureScale / sprite->getContentSize().toVec();
        sprite->setScale(factor.x, factor.y);
        sprite->setAnchorPoint({0.5f, 0.25f});
        node->addChild(sprite);
    }
}
