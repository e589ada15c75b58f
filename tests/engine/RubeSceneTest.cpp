/*
 * Loads RUBE scene descriptions from inline JSON into a Box2D world and checks what the scene
 * reports against what the world holds. The first test follows a well-formed scene through lookup
 * by name, offset, properties and joints. The second mixes entries that have to be dropped with
 * some that have to survive, compares the errors in order, then steps the world to show that the
 * rest can be simulated.
 */
#include "engine/physics/RubeScene.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(RubeScene, BuildsBodiesJointsAndImagesAtAnOffset)
{
    b2World world({0, 0});
    const RubeScene scene(R"({
      "body": [
        {"name": "post", "position": {"x": 1, "y": 2}},
        {"name": "wheel", "type": 2, "position": 0, "customProperties": [{"name": "grip", "int": 3}], "fixture": [
          {"name": "tyre", "density": 2, "filter-maskBits": 8, "polygon": {"vertices": {"x": [0, 1, 1, 0], "y": [0, 0, 1, 1]}}}]}],
      "joint": [{"name": "axle", "type": "wheel", "bodyA": 0, "bodyB": 1, "springFrequency": 1, "springDampingRatio": 0.5},
                {"name": "rod", "type": "distance", "bodyA": 0, "bodyB": 1, "length": 4}],
      "image": [{"file": "a.png", "body": 1, "scale": 2}, {"file": "free.png"}]})"_json,
                          world, {.offset = {10, 0}, .keepUnboundImages = false});

    EXPECT_TRUE(scene.getErrors().empty());
    // The offset of 10 is added to the body's own x of 1, while y keeps its 2.
    EXPECT_EQ(scene.findBody("post")->GetPosition(), b2Vec2(11, 2));
    EXPECT_EQ(scene.describe(scene.findBody("wheel")).properties.getFloat("grip"), 3);
    EXPECT_EQ(scene.findFixture("tyre")->GetFilterData().maskBits, 8);
    // A mass of 2 at 1 Hz: 2 * (2 pi)^2.
    EXPECT_NEAR(static_cast<b2WheelJoint*>(scene.findJoint("axle"))->GetStiffness(), 78.957f, 1e-2);
    EXPECT_EQ(static_cast<b2DistanceJoint*>(scene.findJoint("rod"))->GetMinLength(), 4);
    // free.png names no body and unbound images are not kept, so one of the two remains. The
    // assertion ends the test before the index below could reach into an empty list.
    ASSERT_EQ(scene.getImages().size(), 1u);
    EXPECT_EQ(scene.getImages()[0].body, scene.findBody("wheel"));
}

TEST(RubeScene, LeavesOutWhatWouldAbortBox2D)
{
    b2World world({0, -10});
    const RubeScene scene(R"({
      "body": [
        {"name": "far", "position": {"x": 1e300}},
        {"name": "odd", "type": 2, "massData-mass": 1, "massData-center": {"x": 5}, "massData-I": 1, "fixture": [
          {"name": "line", "polygon": {"vertices": {"x": [0, 1, 2], "y": [0, 1, 2]}}},
          {"name": "dot", "polygon": {"vertices": {"x": [0, 0.001, 0], "y": [0, 0, 0.001]}}},
          {"name": "many", "polygon": {"vertices": {"x": [0, 1, 2, 3, 4, 5, 6, 7, 8], "y": [0, 1, 4, 9, 16, 25, 36, 49, 64]}}},
          {"name": "speck", "density": 1, "circle": {"radius": 0.01, "center": {"x": 900}}},
          {"name": "shapeless"}]},
        {"name": "plain", "type": 7}],
      "joint": [{"name": "dangling", "type": "weld", "bodyA": 0, "bodyB": 1}, {"name": "self", "type": "weld", "bodyA": 1, "bodyB": 1},
                {"name": "gears", "type": "gear", "bodyA": 1, "bodyB": 2},
                {"name": "backwards", "type": "prismatic", "bodyA": 1, "bodyB": 2, "enableLimit": true, "lowerLimit": 2}],
      "image": [{"name": "orphan", "body": 5}]})"_json,
                          world, {});

    // The match is exact in count and order: bodies come first, then fixtures, joints and images.
    // 'plain' with its type 7 and 'backwards' are missing from the list because they must load
    // without an error.
    EXPECT_THAT(scene.getErrors(),
                ElementsAre(HasSubstr("'far'"), HasSubstr("'line'"), HasSubstr("'dot'"), HasSubstr("'many'"),
                            HasSubstr("'speck'"), HasSubstr("'shapeless'"), HasSubstr("'dangling'"),
                            HasSubstr("'self'"), HasSubstr("'gears'"), HasSubstr("'orphan'")));
    world.Step(1.0f / 60, 8, 3);
    // Of the four joints, 'dangling' lost its body 0 when 'far' was dropped, and 'self' and
    // 'gears' are refused, which leaves 'backwards'.
    EXPECT_EQ(world.GetJointCount(), 1);
    EXPECT_TRUE(scene.findBody("odd")->GetPosition().IsValid());
}
