/*
 * Runs races in a test course and checks how the things along the track act on the car and on each
 * other: sensor areas, joints, bridges, islands, signs and the finish line. Each test first starts
 * a race through race() or raceTo(), since the layer, level and car it then inspects belong to
 * that race. It next moves the car or a body of its own, lets frames pass so that contacts can
 * register, and reads the result from the physics bodies and the scene graph. Where a test alters
 * a liquid or wall definition, it does so before the race starts.
 */
#include "content/objects/CollectibleManager.h"
#include "race/GameUiLayer.h"
#include "tests/support/CourseHarness.h"
#include "world/areas/SensorAreaLiquid.h"
#include "world/areas/SensorAreaWall.h"
#include "world/objects/FinishLine.h"
#include "world/objects/Floater.h"
#include "world/objects/HighscoreSigns.h"
#include "world/objects/Signpost.h"
#include "world/objects/SpriteObject.h"
#include "world/physics/JointNode.h"
#include "world/physics/KRPhysicsNode.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/terrain/Bridge.h"
#include "world/terrain/Island.h"

using namespace engine;

namespace {

using Type = PhysicsObject::Type;

class TrackObjects : public CourseTest {
protected:
    // A box from x = 20 to 30.
    template <class Area = SensorArea>
    Area* addArea(const std::string& type, const std::string& id)
    {
        // The vertices are relative to the position passed to create(), so x runs from 20 to 30
        // and y from -1 to 9. Starting below zero lets the box reach down past flat ground.
        const AreaFixture fixture{.sensorType = type, .sensorId = id, .vertices = {{0, -1}, {10, -1}, {0, 9}, {10, 9}}};
        SensorArea* area = SensorArea::create(&layer(), fixture, {20, 0}, 0);
        layer().addContent(area, 11);
        // Gives null both when create() returned null and when the area is of another class than
        // the caller asked for.
        return dynamic_cast<Area*>(area);
    }

    // With the pieces and the look of a shipped world, on flat ground; the piece starts at x = 50.
    void raceTo(const std::string& world, const std::string& pieces, const std::string& piece)
    {
        const nlohmann::json changes{{"gfxDefinitionFile", world + ".json"},
                                     {"jsonBlockFile", pieces + "_pieces.json"},
                                     {"fixedBlockOrder", {"dunes", "dunes", piece, "dunes", "dunes", "dunes"}}};
        race(changes.dump().c_str());
    }

    // Dereferences the lookup at once, so it suits only joints that exist. A test for a joint's
    // absence has to ask findJointByName() itself.
    b2Joint* joint(const std::string& name) { return layer().getSimulation()->findJointByName(name)->joint; }
};

} // namespace

TEST_F(TrackObjects, WaterSlowsLiftsAndSplashes)
{
    LiquidDefinition& water = graphics().liquids.at("oasis");
    water.velocityMul = 0.5f;
    water.lift = 0.7f;
    race();
    auto* pond = addArea<SensorAreaLiquid>("liquid", "oasis");
    // A bare circle of the car's type stands in for the car, so no engine or wheels disturb the
    // speeds measured below.
    PhysicsObject ball(layer().getSimulation(), Type::PlayerCar, false);
    // Starts one metre left of the pond, so that it crosses the edge and the splash is set off by
    // a real entry.
    b2Body* body = ball.createBody(true, {19, 6}, 0, 1, false);
    ball.createFixture(PhysicsObject::Shape::Circle, {1, 1}, 1, 0, 1, PhysicsObject::maskOf(Type::PlayerCar), false,
                       {0, 0});
    body->SetLinearVelocity({20, 0});
    runFrames(5);
    // The entry speed of 20 times velocityMul 0.5 gives 10.
    EXPECT_NEAR(body->GetLinearVelocity().x, 10, 0.5f);
    // Lift is taken off the normal gravity scale: 1 - 0.7 = 0.3.
    EXPECT_NEAR(body->GetGravityScale(), 0.3f, 1e-6);
    EXPECT_EQ(findAll<ParticleSystem>(pond).at(0)->getParticleCount(), water.splashParticleCount);

    // Beyond the box's right edge at 30, so the body's gravity and damping must return to their
    // defaults.
    body->SetTransform({40, 6}, 0);
    runFrames(3);
    EXPECT_EQ(std::pair(body->GetGravityScale(), body->GetLinearDamping()), std::pair(1.0f, 0.0f));
}

TEST_F(TrackObjects, AWallFadesWhileTheCarTouchesIt)
{
    graphics().walls["hedge"].contactFadeSpeed = 0.05f;
    graphics().walls["hedge"].contactFadeAmount = 0.5f;
    race();
    const auto* wall = addArea<SensorAreaWall>("wall", "hedge");
    placeCar({25, 1.2f});
    runFrames(20);
    EXPECT_FLOAT_EQ(wall->getAlpha(), 0.5f);
    placeCar({40, 1.2f});
    runFrames(20);
    EXPECT_FLOAT_EQ(wall->getAlpha(), 1);
}

TEST_F(TrackObjects, AnAreaThatCannotBeBuiltLeavesNothingBehind)
{
    race();
    // Counted after the race has started, so that the level's own bodies are included and only
    // leftovers of the failed areas can change it.
    const int bodies = layer().getWorld()->GetBodyCount();
    EXPECT_EQ(addArea("liquid", "custard"), nullptr);
    EXPECT_EQ(SensorArea::create(&layer(), {.sensorType = "wall", .vertices = {{0, 0}, {1, 0}, {0, 1}}}, {0, 0}, 0),
              nullptr);
    // The three points lie on one line and enclose no area, so they cannot form a polygon.
    EXPECT_EQ(SensorArea::create(&layer(), {.vertices = {{0, 0}, {1, 1}, {2, 2}}}, {0, 0}, 0), nullptr);
    EXPECT_EQ(takeProblems().size(), 1u);
    EXPECT_TRUE(logged("error: Liquid definition with id 'custard' missing from level gfx definition"));
    EXPECT_TRUE(logged("ERROR: Wall area needs exactly 4 vertices"));
    EXPECT_EQ(layer().getWorld()->GetBodyCount(), bodies);
}

TEST_F(TrackObjects, OnlyTheKillTriggerKills)
{
    race();
    addArea("trigger", "checkpoint");
    addArea("trigger", "unheard_of");
    placeCar({25, 1.2f});
    runFrames(3);
    EXPECT_FALSE(car().isDriverDead());
    // The car still stands at x = 25, so this trigger appears on top of it and must work without
    // the car driving in. It comes last because the check before it needs a living driver.
    addArea("trigger", "kill_player");
    runFrames(3);
    EXPECT_TRUE(car().isDriverDead());
}

TEST_F(TrackObjects, ATriggerRaisesTheLiftForTheCar)
{
    raceTo("rust_harbor", "rust", "dock_lift");
    auto* lift = static_cast<b2PrismaticJoint*>(joint("lift"));
    ASSERT_TRUE(driveTo(40));
    // At 40 the car has not yet reached the piece, which starts at 50.
    EXPECT_FALSE(lift->IsMotorEnabled());
    ASSERT_TRUE(driveTo(70));
    EXPECT_NEAR(lift->GetJointTranslation(), 1.5f, 0.05f);
    ASSERT_TRUE(driveTo(90));
    EXPECT_FALSE(lift->IsMotorEnabled());
}

TEST_F(TrackObjects, AnObjectSwingsUntilItLeavesWithItsBlock)
{
    raceTo("rust_harbor", "rust", "container_yard");
    auto* swing = static_cast<b2RevoluteJoint*>(joint("swing"));
    // A sorted set, so its first and last elements are the two extremes of the swing.
    std::set<float> angles;
    for (int frame = 0; frame < 240; ++frame) {
        runFrames();
        angles.insert(swing->GetJointAngle());
    }
    EXPECT_NEAR(*angles.begin(), -0.35f, 0.06f);
    EXPECT_NEAR(*angles.rbegin(), 0.35f, 0.06f);
    EXPECT_NEAR(findAll<JointNode>().at(0)->getPositionX(), 70, 0.5f);

    flyTo(160);
    EXPECT_TRUE(findAll<JointNode>().empty());
    // The pointer in swing is not used after the block has gone; the joint is looked up by name
    // instead.
    EXPECT_EQ(layer().getSimulation()->findJointByName("swing"), nullptr);
}

TEST_F(TrackObjects, AnObjectsPictureTakesItsDepthAndAspectFromTheScene)
{
    race(R"({"fixedBlockOrder": ["dunes", "yard"]})", R"({"body": [
        {"name": "yard", "fixture": [{"chain": {"vertices": {"x": [0, 100], "y": [0, 0]}}}]},
        {"name": "sign", "path": "o_yard", "position": {"x": 30}}],
        "image": [{"body": 1, "file": "textures/objects/crate.png", "scale": 4, "aspectScale": 0.5,
                   "customProperties": [{"name": "z", "float": 2}, {"name": "zOrder", "int": 3}]}]})");
    Node* sign = layer().getContentNode()->getChildByName("sign");
    const Node* picture = sign->getChildren().at(0);
    EXPECT_EQ(sign->getLocalZOrder(), 3);
    // The depth grows with the picture: z 2 times scale 4 is 8.
    EXPECT_EQ(picture->getPositionZ(), 8);
    // Scale 4 is the height, and aspectScale 0.5 makes the width 2. Centred on (30, 0), the box
    // therefore starts at (29, -2).
    EXPECT_EQ(picture->getWorldBoundingBox(), (Rect{29, -2, 2, 4}));
}

TEST_F(TrackObjects, ABridgeSagsUnderTheCar)
{
    race(R"json({"fixedBlockOrder": ["dunes", "dunes", "bridge", "dunes"], "blocks": [
        {"id": "dunes", "type": "algorithm", "length": 50, "lengthVar": 0},
        {"id": "bridge", "type": "code", "length": 10, "lengthVar": 0, "weight": 0, "texture": "textures/objects/plank.png",
         "terrainOffsetExpr": "0 - 5 * sin(3.14159 * x / length)"}]})json");
    // The bridge spans x = 50 to 60 over a ditch that is level with the banks at both ends and 5
    // deep at x = 55.
    const std::vector<KRPhysicsNode*> planks = findAll<KRPhysicsNode>(findAll<Bridge>().at(0));
    ASSERT_EQ(planks.size(), 10u);
    EXPECT_NEAR(planks[3]->getPositionX(), 53.5556f, 0.02f);
    runFor(1);
    // Taken after a second of settling, so that the bridge's sag under its own weight is not
    // counted as the car's.
    const float unloaded = planks[5]->getPositionY();
    placeCar({55, 1});
    runFor(2);
    EXPECT_LT(planks[5]->getPositionY(), unloaded - 0.05f);
    // The ditch is 5 deep here, so a chassis above -1.5 is held up by the planks and has not
    // fallen through.
    EXPECT_GT(car().getChassis()->GetPosition().y, -1.5f);
}

TEST_F(TrackObjects, AnIslandCarriesTheCarWithTheLevelsFrictionAndGoesWithItsBlock)
{
    raceTo("fern_marsh", "fern", "boardwalk");
    // A weak reference turns null once the island is destroyed, which the check after flyTo()
    // relies on.
    const Weak<Island> deck = findAll<Island>().at(0);
    EXPECT_GT(deck->getBody()->GetFixtureList()->GetFriction(), 0);
    placeCar({66, 2.5f});
    runFor(1.5f);
    EXPECT_GT(car().getChassis()->GetPosition().y, 1);
    flyTo(170);
    EXPECT_EQ(deck.get(), nullptr);
    // The ray runs down through the spot where the deck carried the car, and must find no body
    // left there.
    EXPECT_EQ(layer().getSimulation()->rayCastNearest({66, 9}, {66, -9}, 8, PhysicsObject::SubType::None, true).object,
              nullptr);
}

TEST_F(TrackObjects, TimedRacesEndAtTheirLineWithASmallOvershoot)
{
    for (const char* changes : {R"({"levelType": "fixedshort", "levelDistance": 115})",
                                R"({"levelType": "dailyrace", "levelDistance": 115, "lapDistance": 60})"}) {
        SCOPED_TRACE(changes);
        race(changes);
        EXPECT_EQ(level().getFinishLine(), nullptr);
        // False is the wanted result: the race ends before the car can get to 130.
        EXPECT_FALSE(driveTo(130));
        EXPECT_TRUE(car().isFinished());
        EXPECT_NEAR(car().getChassis()->GetPosition().x, 113, 2);
        EXPECT_GT(level().getFinishLine()->getOvershootTime(), 0);
        EXPECT_LT(level().getFinishLine()->getOvershootTime(), 0.04f);
    }
    // Asks the level of the last pass, the daily race with laps of 60. Laps count from 0, so 70 is
    // 10 metres into lap 1, and 115 metres need a second, shorter lap.
    EXPECT_EQ(std::tuple(level().getLap(70), level().getLapX(70, -1), level().getTotalLaps()), std::tuple(1, 10, 2));
}

TEST_F(TrackObjects, ASignWaitsForItsGroundAndGoesOnceItIsBehind)
{
    race();
    // Counts afresh at each call. Other floaters may be in the layer too, so the checks compare
    // counts and expect no fixed number.
    const auto labels = [this] { return findAll<Floater>(layer().getGameUiLayer()).size(); };
    const std::size_t before = labels();
    level().getHighscoreSigns().add({.distance = 160.1f, .text = "default", .secondText = "Best"});
    flyTo(150);
    const std::size_t withSign = labels();
    EXPECT_GT(withSign, before);
    flyTo(210);
    EXPECT_LT(labels(), withSign);
}

TEST_F(TrackObjects, ASignReactsToTheFirstTouchOnly)
{
    race();
    Signpost sign(&layer(), {10, 0}, *CollectibleManager::getInstance()->getHighscoreDefinition(), "default", "Best");
    int hits = 0;
    sign.hitEvent.addHandler([&hits](Signpost*) { ++hits; });
    // The car drives right past the sign at x = 10, and its further contacts on the way must not
    // raise the event again.
    ASSERT_TRUE(driveTo(20));
    EXPECT_EQ(hits, 1);
}

TEST_F(TrackObjects, ASpriteObjectTurnsFiveDegreesAStepAndStaysUpright)
{
    race();
    SpriteObject bird(&layer(), Type::Obstacle, {.position = {20, 9}}, "textures/objects/crate.png", {2, 2});
    bird.setTurning(SpriteObject::Turning::FaceTravel);
    bird.getBody()->SetLinearVelocity({-1, 1});
    // Called directly, with no physics step between, so the velocity stays as set. The turn goes
    // by calls and not by time, as a step of 0 still gives 5 degrees.
    bird.onSimulate(0);
    EXPECT_NEAR(bird.getRotation(), glm::radians(5.0f), 1e-5);
    EXPECT_FALSE(bird.getSprite()->isFlippedY());
    for (int step = 0; step < 40; ++step)
        bird.onSimulate(0);
    // The velocity (-1, 1) points to 135 degrees, reached on the 27th call. The 41 calls in all
    // could turn it by 205, so this also shows that it stops at its heading.
    EXPECT_NEAR(bird.getRotation(), glm::radians(135.0f), 1e-4);
    // Past 90 degrees the picture would be upside down, so it is mirrored; at 5 degrees above it
    // was not.
    EXPECT_TRUE(bird.getSprite()->isFlippedY());
}
