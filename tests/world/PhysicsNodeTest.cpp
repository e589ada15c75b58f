/*
 * Checks how scene nodes and physics bodies are tied together: who owns a body, where its node is
 * drawn, and how attachments are fixed to a car's head and come off. The fixture offers a static
 * head body and a node named "head" that carries it, which createAttachment() looks up below the
 * owner. Tests advance the physics with step() and the scene with runFrames(); after a node is
 * dropped they run both before counting bodies.
 */
#include "content/objects/AttachmentDefinition.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/world/PhysicsTest.h"
#include "world/objects/Attachments.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/KRPhysicsSprite.h"
#include "world/physics/PlayerSeeThroughComponent.h"

using namespace engine;

namespace {

constexpr const char* kPicture = "textures/objects/crate.png"; // 80 by 80

class PhysicsNodes : public PhysicsTest {
protected:
    PhysicsNodes()
    {
        headBody = addBox(head, {10, 5}, true);
        Node* headNode = Node::create();
        headNode->setName("head");
        // The node carries the body as its user data, which ties an attachment named for this node
        // to the physical head.
        headNode->setUserData(headBody);
        owner->addChild(headNode);
        scene->addChild(owner);
    }

    // A root body with two images, and a third image that has no body.
    std::vector<Node*> attachHat()
    {
        writeAsset("hat.json", R"({
            "body": [{"name": "hat", "type": 2, "position": {"x": 0, "y": 1},
                      "fixture": [{"circle": {"radius": 0.3}, "density": 1, "filter-categoryBits": 4, "filter-maskBits": 56}]}],
            "image": [{"body": 0, "file": "textures/objects/crate.png"}, {"body": 0, "file": "textures/objects/crate.png"},
                      {"body": -1, "file": "textures/objects/crate.png"}]})");
        AttachmentDefinition hat;
        hat.type = AttachmentType::PhysicsObject;
        hat.source = "hat.json";
        hat.rootBody = "hat";
        hat.offset = {0, 0.5f};
        hat.breakable = hat.rotate = true;
        return createAttachment(simulation.get(), scene, owner, hat, "head", {0, 0.5f});
    }

    // The base class has made the simulation by now and destroys it after this object, unless a
    // test resets it earlier.
    PhysicsObject head{simulation.get(), Type::PlayerCar, false};
    b2Body* headBody;
    Node* owner = Node::create();
};

} // namespace

TEST_F(PhysicsNodes, AreDrawnBetweenTheLastTwoSteps)
{
    b2Body* body = addBareBody({1, 2});
    body->SetLinearVelocity({60, 0});
    body->SetAngularVelocity(6);
    KRPhysicsNode* node = KRPhysicsNode::create(simulation.get(), Type::Obstacle, false);
    node->setBody(body, true);
    // One and a half steps: one is carried out and half a step is left over. The body has gone
    // from x = 1 to 2, so its node is drawn at 1.5. It has turned by 0.1 radians, half of which is
    // 2.8648 degrees, negative because nodes count clockwise.
    simulation->simulate(1.5 / 60);
    EXPECT_NEAR(node->getPositionX(), 1.5f, 1e-4);
    EXPECT_NEAR(node->getRotation(), -2.8648f, 1e-3);
}

TEST_F(PhysicsNodes, TakeOnlyABodyThatTheyOwnWithThem)
{
    // Neither node is added to a parent, so both are gone after a frame. The first takes its body
    // along; the second must leave the head's body and its link to the head untouched.
    KRPhysicsNode::create(simulation.get(), Type::Obstacle, false)->setBody(addBareBody({0, 0}), true);
    KRPhysicsNode::create(simulation.get(), Type::Driver, false)->setBody(headBody, false);
    runFrames();
    step();
    EXPECT_EQ(world().GetBodyCount(), 1);
    EXPECT_EQ(PhysicsObject::of(headBody), &head);
}

TEST_F(PhysicsNodes, MayOutliveTheirSimulation)
{
    attachHat();
    // The order is the point: the hat's nodes are still there when their world goes, and are let
    // go only afterwards.
    simulation.reset();
    owner->removeFromParent();
    runFrames();
    EXPECT_EQ(head.getBody(), nullptr);
}

TEST_F(PhysicsNodes, PlaceASpriteByItsBodysFrame)
{
    headBody->SetTransform({10, 5}, b2_pi / 2);
    KRPhysicsSprite* sprite = KRPhysicsSprite::create(kPicture, headBody);
    sprite->setScale(1.0f / 40);
    sprite->setOffset({3, 0});
    sprite->syncPhysicsTransform(1);
    // The scale makes the 80 pixels 2 units wide, so the middle of the right edge is 1 from the
    // centre. Turned by a quarter, the body's x axis points up: 5 + 3 of offset + 1 = 9.
    const Vec2 rightEdge = transformPoint(sprite->getNodeToParentTransform(), {80, 40});
    EXPECT_NEAR(rightEdge.x, 10, 1e-4);
    EXPECT_NEAR(rightEdge.y, 9, 1e-4);
    EXPECT_EQ(KRPhysicsSprite::create("absent.png"), nullptr);
}

TEST_F(PhysicsNodes, AHatIsWeldedOnceOnTheHeadAndBreaksOffOnTheGround)
{
    headBody->SetTransform({10, 5}, b2_pi / 2);
    const std::vector<Node*> nodes = attachHat();
    ASSERT_EQ(nodes.size(), 3u);
    // The hat's own y of 1 and the two offsets of 0.5 put it 2 above the head. With the head
    // turned by a quarter, that way is negative x, so 10 becomes 8.
    EXPECT_NEAR(glm::distance(nodes[0]->getPosition(), Vec2(8, 5)), 0, 1e-4);
    EXPECT_EQ(nodes[1]->getPosition(), nodes[0]->getPosition());
    EXPECT_EQ(nodes[2]->getPosition(), Vec2(10, 5));
    EXPECT_EQ(world().GetJointCount(), 1);

    PhysicsObject coin(simulation.get(), Type::Collectible, false), ground(simulation.get(), Type::Terrain, false);
    // A sensor right on the hat: being touched by a collectible must not tear it off.
    addBox(coin, {8, 5}, false, true);
    step(2);
    EXPECT_EQ(world().GetJointCount(), 1);
    // The box's top is at 4.75 and the hat, with a radius of 0.3, reaches down to 4.7, so they
    // touch at once.
    addBox(ground, {8, 4.25f}, false);
    step(3);
    EXPECT_EQ(world().GetJointCount(), 0);
}

TEST_F(PhysicsNodes, AHatThatIsTakenOffLeavesTheHeadAsItWas)
{
    for (Node* node : attachHat())
        node->removeFromParent();
    runFrames();
    step();
    EXPECT_EQ(world().GetBodyCount(), 1);
    EXPECT_EQ(PhysicsObject::of(headBody), &head);
}

TEST_F(PhysicsNodes, AttachedParticlesFollowTheirNodeAndGoAfterIt)
{
    AttachmentDefinition smoke;
    smoke.node = "head";
    smoke.source = "particles/sand_dust.plist"; // emits at 130 degrees
    smoke.offset = {3, 0};
    owner->setRotation(-90);
    Node* attached = createAttachment(simulation.get(), scene, owner, smoke).at(0);
    // The particles are a child of the scene, not of the returned node, and are found as its
    // newest child. Fetch them before anything else is added.
    const Weak<ParticleSystem> particles = dynamic_cast<ParticleSystem*>(scene->getChildren().back().get());
    runFrames();
    // The owner's -90 degrees are a quarter turn counterclockwise: 130 + 90 = 220, and the offset
    // along x now points up.
    EXPECT_NEAR(particles->emitter.angle, 220, 1e-2);
    EXPECT_NEAR(particles->convertToWorldSpace(particles->emitter.sourcePosition).y, 3, 1e-3);

    attached->removeFromParent();
    runFrames(4);
    EXPECT_EQ(particles.get(), nullptr);
    EXPECT_TRUE(createAttachment(simulation.get(), scene, owner, smoke, "absent", {}).empty());
}

TEST(SeeThrough, FadesWhileTheCarIsBehind)
{
    // For an object 4 by 2, opacity falls from 255 with the car 4 away to 76 at 2. At 3 it is
    // halfway, 165.5, cut to 165. A car at height 1.5 is clear of it, even at x = 0.
    for (const auto& [car, opacity] :
         {std::pair{Vec2(-4, 0), 255}, {{-3, 0}, 165}, {{-2, 0}, 76}, {{2, 0}, 76}, {{4, 0}, 255}, {{0, 1.5f}, 255}})
        EXPECT_EQ(PlayerSeeThroughComponent::opacityFor(car, {4, 2}), opacity) << car.x << ", " << car.y;
}
