/*
 * Checks that a recorded run can be replayed as a ghost, stand as a wreck in the world, and still
 * fit the level it was recorded on. Runs come from three sources: small ones built by hand, ones
 * recorded by a TestDrive within the test, and the shipped files. A ghost's parts are sibling
 * nodes under one parent, which is where the tests look up bodies, tracks and opacity. Replay
 * positions are in hundredths of a world unit, hence the divisions by 100.
 */
#include "vehicles/GhostCar.h"
#include "content/levels/LevelManager.h"
#include "engine/io/Files.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/ReplayFrames.h"
#include "engine/scene/Sprite.h"
#include "tests/vehicles/VehicleTest.h"
#include "tools/autopilot/GhostRecorder.h"
#include "vehicles/customization/CustomizationManager.h"
#include "vehicles/parts/ChainTrack.h"
#include "world/Level.h"
#include "world/objects/HighscoreCar.h"

using namespace engine;

namespace {

class GhostCarTest : public VehicleTest {
protected:
    // Appends an entry on every call and never replaces one, so a body added twice would appear
    // twice.
    static void addPose(VehicleTransform& transform, const char* body, float x, float y = 0, float angle = 0)
    {
        BodyTransform& pose = *transform.add_bodytransforms();
        pose.set_bodyid(body);
        pose.mutable_position()->set_x(x);
        pose.mutable_position()->set_y(y);
        pose.set_angle(angle);
    }

    // The chassis alone, at these times and x, in hundredths.
    static std::shared_ptr<Replay> runOf(const char* vehicle, std::initializer_list<std::pair<float, float>> frames)
    {
        auto run = std::make_shared<Replay>();
        run->set_vehicle(vehicle);
        // With no frames given the loop never touches the frame data, and the run lacks that
        // message altogether.
        for (const auto& [time, x] : frames) {
            ReplayFrame& frame = *run->mutable_framedata()->add_frames();
            frame.set_timestamp(time);
            addPose(*frame.mutable_transform(), "chassis", x);
        }
        return run;
    }

    // As a file, or as a frame of an atlas.
    static bool shows(const GhostCar& ghost, const char* body, const std::string& image)
    {
        const auto* shown =
            Utils::findChildByName<Sprite>(ghost.getNode()->getParent()->getChildByName(body), "theSprite");
        const Sprite* frame = Sprite::createWithFrameName(image);
        // A picture from a file is known by its texture alone. Frames of an atlas share one
        // texture, so there the rectangle has to match as well.
        return shown->getTexture() == textures().load(image) || (frame && shown->getTexture() == frame->getTexture() &&
                                                                 shown->getTextureRect() == frame->getTextureRect());
    }
};

} // namespace

TEST_F(GhostCarTest, ReplaysARunAlongItsPathInItsDress)
{
    CustomizationManager& catalogue = *CustomizationManager::getInstance();
    // The dress goes on before the drive begins, because the car is built with it and the replay
    // records it.
    catalogue.findPaint("jeep", "sunset")->equip();
    catalogue.findHead("comet")->equip();
    catalogue.findHat("blaze")->equip();
    TestDrive drive("amber_distance", {});
    Autopilot pilot;
    std::vector<std::pair<float, Vec2>> path;
    while (drive.race().getRaceTime() < 8) {
        drive.runFrame(pilot);
        path.emplace_back(drive.race().getRaceTime(), toVec2(drive.car().getChassis()->GetPosition()));
    }
    // A copy, so that packing the frames leaves the replay held by the race as it is.
    const auto run = std::make_shared<Replay>(*drive.race().getRaceReplay());
    packFrames(*run);

    // The factor 2 stretches the run to twice its length: at 2 * time the ghost must be where the
    // car was at time.
    GhostCar ghost(&drive.race(), run, 2);
    // Taking the first 400 entries requires that the path has at least that many.
    for (const auto& [time, position] : std::span(path).first(400)) {
        ghost.step(2 * time, TestDrive::kFrameSeconds);
        ASSERT_LT(glm::distance(ghost.getNode()->getPosition(), position), 0.35f) << time;
    }
    EXPECT_TRUE(shows(ghost, "chassis", "textures/cars/jeep/common/sunset/jeep_chassis.png"));
    EXPECT_TRUE(shows(ghost, "driverHead", catalogue.findHead("comet")->getImages().at("head")));
    EXPECT_TRUE(shows(ghost, "hat", catalogue.findHat("blaze")->image));
}

TEST_F(GhostCarTest, TakesOneFrameACallAndFreezesBeforeTheLast)
{
    TestDrive drive("amber_distance", {});
    // In world units the car passes 0, 1, 3, 6 and 10 at seconds 0 to 4.
    const auto current = runOf("jeep", {{0, 0}, {1, 100}, {2, 300}, {3, 600}, {4, 1000}});
    const auto old = std::make_shared<Replay>(*current);
    // The second layout keeps its frames directly in the replay. They are swapped over before the
    // frame data is cleared, or they would be lost with it.
    old->mutable_frames()->Swap(old->mutable_framedata()->mutable_frames());
    old->clear_framedata();
    for (const auto& run : {current, old}) {
        GhostCar ghost(&drive.race(), run, 1);
        // The jump to 2.5 advances by one frame, to the pair at seconds 1 and 2, and extends it: 1
        // + 1.5 * 2 = 4. The next call at the same time reaches the right pair: 3 + 0.5 * 3 = 4.5.
        // At 3.9 the ghost stays at 6, where running on would give 9.6.
        for (const auto& [time, x] : {std::pair{0.5f, 0.5f}, {2.5f, 4.0f}, {2.5f, 4.5f}, {3.0f, 6.0f}, {3.9f, 6.0f}}) {
            ghost.step(time, 0.1f);
            EXPECT_NEAR(ghost.getNode()->getPositionX(), x, 1e-4) << time;
        }
    }
}

TEST_F(GhostCarTest, ADamagedReplayDoesNoHarm)
{
    TestDrive drive("amber_distance", {});
    // In turn: an unknown vehicle, a run without frames, times that go backwards or are no number,
    // positions that are no number, infinite or huge, and two runs that are spoilt further below.
    std::vector runs{runOf("zeppelin", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
                     runOf("minitank", {}),
                     runOf("jeep", {{1, 0}, {1, 5}, {NAN, 5}, {0, 5}, {9, 9}}),
                     runOf("jeep", {{0, NAN}, {1, INFINITY}, {2, 1e30f}, {3, 0}}),
                     runOf("jeep", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
                     runOf("jeep", {})};
    // A hole in the middle of the run, with usable frames on both sides.
    runs[4]->mutable_framedata()->mutable_frames(1)->clear_transform();
    runs[4]->mutable_driver()->set_hat("no_such_hat");
    runs[4]->add_customizations()->set_id("chassis");
    runs[4]->mutable_customizations(0)->set_value("ranger");
    runs[5]->set_zippedframedata("not zlib");
    for (const auto& run : runs) {
        GhostCar ghost(&drive.race(), run, 1);
        for (float time = 0; time < 4; time += 0.5f) {
            ghost.step(time, 0.5f);
            // The race runs on as well, so that a bad pose has frames in which to do damage.
            TestDrive::runFor(TestDrive::kFrameSeconds);
            EXPECT_TRUE(isUsable(toB2(ghost.getNode()->getPosition())));
        }
    }
}

TEST_F(GhostCarTest, TheMinitanksTrackRunsAroundItsWheels)
{
    TestDrive drive("amber_distance", {"minitank", 0});
    // Records three seconds of driving for the ghost to replay.
    hold(drive, ButtonType::Gas, 3);
    GhostCar ghost(&drive.race(), drive.race().getRaceReplay(), 1);
    const ChainTrack* track = nullptr;
    // Keeps the first track found among the siblings.
    for (Node* node : ghost.getNode()->getParent()->getChildren())
        track = track ? track : dynamic_cast<ChainTrack*>(node);
    // A view of the vertices, not a copy: the reads after the loop see what the steps have
    // written, whereas phase keeps the value from before.
    const std::span<PlainVertex> strip = track->getStrip().vertices<PlainVertex>();
    const float phase = strip[0].texCoord.x;
    for (int frame = 0; frame < 120; ++frame)
        ghost.step(static_cast<float>(frame) / 60, TestDrive::kFrameSeconds);
    ASSERT_EQ(strip.size(), 60u);
    EXPECT_NE(strip[0].texCoord.x, phase);
    const Vec2 wheel = ghost.getNode()->getParent()->getChildByName("wheel1")->getPosition();
    // Vertex 1 lies on the rim of the wheel, half a unit from its centre.
    EXPECT_NEAR(glm::distance(Vec2(strip[1].position), wheel), 0.5f, 1e-3);
    // The band is closed: vertex 50 falls on vertex 0.
    EXPECT_EQ(strip[50].position, strip[0].position);
}

TEST_F(GhostCarTest, AWreckStandsUntilItIsHit)
{
    TestDrive drive("amber_distance", {});
    const b2World& world = *drive.race().getWorld();
    VehicleTransform pose;
    // The last entry names a body that the jeep does not have, which must be passed over.
    for (const auto& [body, x] :
         {std::pair{"chassis", 9.0f}, {"rearWheel", 8.0f}, {"frontWheel", 10.0f}, {"nothing", 0.0f}})
        addPose(pose, body, x, 1);
    const int bodies = world.GetBodyCount();
    const int joints = world.GetJointCount();
    // The temporary is gone at the end of this statement, and its bodies must have left the world
    // with it.
    HighscoreCar(&drive.race(), pose, "jeep").explode();
    EXPECT_EQ(world.GetBodyCount(), bodies);

    HighscoreCar wreck(&drive.race(), pose, "jeep");
    // The wreck adds no joints to the world, so nothing but its own rest keeps the parts together.
    EXPECT_EQ(world.GetJointCount(), joints);
    TestDrive::runFor(1);
    EXPECT_FALSE(wreck.hasExploded()) << "the driver has moved with the chassis";
    hold(drive, ButtonType::Gas, 3);
    EXPECT_TRUE(wreck.hasExploded());
}

// When this fails, record them again: dunewild-autopilot --record assets/ghosts
TEST_F(GhostCarTest, TheShippedGhostsFitTheirLevels)
{
    // Several definitions can share an id, and one check per id is enough.
    std::set<std::string> checked;
    for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
        if (!checked.insert(level->id).second || listGhosts(*level).empty())
            continue;
        Replay run;
        for (const GhostOrder& order : listGhosts(*level)) {
            ASSERT_TRUE(run.ParseFromString(files().read("ghosts/" + order.file))) << order.file;
            EXPECT_EQ(run.levelid(), level->id);
            // The frames are stored zipped in the file and have to be unpacked before they can be
            // counted.
            unpackZippedFrames(run);
            // Over four frames a second on average: a run of 30 seconds needs more than 120.
            EXPECT_GT(run.framedata().frames_size(), 4 * run.time()) << order.file << " has gaps";
            // Holding the throttle need not get there.
            if (level->levelType != LevelType::Distance && !order.onlyThrottle) {
                EXPECT_NEAR(run.distance(), level->levelDistance, 6) << order.file;
            }
        }
        // The slowest of them stays nearest to the ground.
        const GhostOrder order = listGhosts(*level).front();
        run.ParseFromString(files().read("ghosts/" + order.file));
        unpackZippedFrames(run);
        // The same car and skill drive the level again, so the recorded wheel can be held against
        // the ground as it is now.
        TestDrive drive(level->id, order.car);
        Autopilot pilot(order.skill);
        std::vector<float> gaps;
        for (const ReplayFrame& frame : run.framedata().frames()) {
            const auto wheel =
                std::ranges::find(frame.transform().bodytransforms(), "rearWheel", &BodyTransform::bodyid);
            // The search result is used unchecked, so every recorded frame must contain a rear
            // wheel.
            const float x = wheel->position().x() / 100;
            // The live car has to get to x before the ground there is measured. Where it cannot,
            // the gaps gathered so far are judged.
            if (x > 150 || !drive.driveTo(pilot, x, 60))
                break;
            // A wheel centre recorded at 245 is at 2.45; less 0.45 that is 2, which over ground at
            // height 2 leaves no gap.
            gaps.push_back(std::abs(wheel->position().y() / 100 - 0.45f - drive.race().getTerrainHeight(x)));
        }
        // The median lets a run leave the ground in jumps, which would spoil a mean or a maximum.
        // With no gaps at all, at() throws and the test fails.
        std::ranges::sort(gaps);
        EXPECT_LT(gaps.at(gaps.size() / 2), 0.15f) << order.file;
    }
}

// The recorder dresses each of its drivers anew, and a hat weighs on the run: a later drive must not go back to the
// dress of the first.
TEST_F(GhostCarTest, EachDriveWearsTheDressItWasGiven)
{
    CustomizationManager& catalogue = *CustomizationManager::getInstance();
    {
        // The first drive ends with this block, before the dress changes.
        const TestDrive first("amber_distance", {});
        EXPECT_EQ(findHat(first.car()), nullptr);
    }
    catalogue.findHead("comet")->equip();
    catalogue.findHat("blaze")->equip();
    const TestDrive second("amber_distance", {});
    EXPECT_NE(findHat(second.car()), nullptr);
    const Replay& run = *second.race().getRaceReplay();
    EXPECT_EQ(run.driver().head(), "comet");
    EXPECT_EQ(run.driver().hat(), "blaze");
}

TEST_F(GhostCarTest, OnlyThePlayersOwnRunsAreSeenThrough)
{
    TestDrive drive("amber_distance", {});
    for (const auto& [playerId, seenThrough] :
         {std::pair{PlayerInfo::instance->getPlayerId(), true}, {"rival-7", false}, {"", false}}) {
        // The three runs differ in nothing but the player's id, and an empty id must not count as
        // the player's own.
        const auto run = runOf("jeep", {{0, 0}, {1, 100}, {2, 200}});
        run->set_playerid(playerId);
        const GhostCar ghost(&drive.race(), run, 1);
        EXPECT_EQ(ghost.getNode()->getParent()->getOpacity() < 200, seenThrough) << playerId;
    }
}

TEST_F(GhostCarTest, TheTutorialShowsItsRivalsAndHasAJumpAndFuelEarly)
{
    const LevelDefinition& tutorial = *LevelManager::getInstance()->getLevelDefinitionByFilename("tutorial.json");
    // They wait ahead of the player's car, each clear of the one before, the slowest furthest.
    float waitsAt = 0;
    for (const GhostOrder& order : listGhosts(tutorial)) {
        Replay run;
        ASSERT_TRUE(run.ParseFromString(files().read("ghosts/" + order.file)));
        unpackZippedFrames(run);
        const auto& bodies = run.framedata().frames(0).transform().bodytransforms();
        const float x = std::ranges::find(bodies, "chassis", &BodyTransform::bodyid)->position().x() / 100;
        // The first has to wait beyond 3, and each later one more than 3 beyond the one before.
        EXPECT_GT(x, waitsAt + 3) << order.file;
        waitsAt = x;
    }

    // However late after the countdown the gas goes down, and held from then on.
    for (const float wait : {3.1f, 3.5f, 4.0f, 4.6f, 5.5f, 7.0f}) {
        TestDrive drive(tutorial.id, {});
        TestDrive::runFor(wait);
        EXPECT_LT(drive.race().getLevel()->getNextFuelX(), 30);
        float longestFlight = 0;
        // Never released, so the gas stays down for the whole loop.
        drive.race().getGameUiLayer()->controlButtonDown(ButtonType::Gas);
        // The limit of 40 seconds ends the loop for a car that gets stuck.
        while (!drive.isOver() && drive.race().getRaceTime() < 40) {
            TestDrive::runFor(TestDrive::kFrameSeconds);
            // Sampled every frame, since the flight of interest may be long over when the run
            // ends.
            longestFlight = std::max(longestFlight, drive.car().getAirTime());
        }
        EXPECT_GT(longestFlight, 0.5f) << wait << " s: nothing to lean for";
        EXPECT_TRUE(drive.car().isFinished()) << wait << " s: the gas alone does not get there";
    }
}
