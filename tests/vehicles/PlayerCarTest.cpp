/*
 * Checks the player's car as a physical object: its launch, grip, flips, fuel, the ways its driver
 * dies, and how it copes with bad data. A TestDrive puts the car into a whole race with countdown,
 * level and pedals, while a Preview holds just a car on a floor and is stepped by hand. Hats and
 * upgrades are chosen before either is built, because the car takes them on as it is made.
 */
#include "core/render/ResourceCache.h"
#include "tests/vehicles/VehicleTest.h"
#include "vehicles/customization/CustomizationManager.h"

#include <nlohmann/json.hpp>

namespace {

class PlayerCarTest : public VehicleTest {
protected:
    // Neither the id nor the level is checked here, which lets the tests pass in values that no
    // regular career would hold.
    static VehicleStatus statusWith(const char* upgradeId, int level)
    {
        VehicleStatus status;
        status.add_upgrades()->set_upgradeid(upgradeId);
        status.mutable_upgrades(0)->set_level(level);
        return status;
    }

    // Reads the first fixture of the rear wheel, so the wheel must have one.
    static float gripOf(const PlayerCar& car) { return car.getRearWheel()->GetFixtureList()->GetFriction(); }
};

} // namespace

TEST_F(PlayerCarTest, TheRightRevsGiveAQuickerLaunch)
{
    const auto launchAt = [](float rpm) {
        TestDrive drive("amber_track1", {});
        // Gas for a frame when the revs are below the target, none when they are at or above it:
        // this keeps them close to rpm until the countdown ends.
        while (drive.race().getGameState() == GameState::Starting) {
            if (drive.car().getEngineRpm() < rpm)
                hold(drive, ButtonType::Gas, TestDrive::kFrameSeconds);
            else
                TestDrive::runFor(TestDrive::kFrameSeconds);
        }
        EXPECT_EQ(drive.car().getFuel(), 100) << "revving is free";
        // Revving must not creep the car forward, or the distances compared below would start
        // unequal.
        EXPECT_NEAR(drive.race().getPlayerCarX(), 0, 0.2f);
        hold(drive, ButtonType::Gas, 1.5f);
        return drive.race().getPlayerCarX();
    };
    // 0.78 lies inside the window from 0.7 to 0.85 in which a launch is rated perfect.
    const float perfect = launchAt(0.78f);
    EXPECT_GT(perfect, launchAt(0.3f) + 1);
    EXPECT_GT(perfect, launchAt(1)) << "against the limiter";
}

TEST_F(PlayerCarTest, UpgradedTyresKeepTheirGripThroughEitherStart)
{
    for (const char* level : {"amber_distance", "amber_track1"}) {
        TestDrive drive(level, {"jeep", 1});
        // Index 19 is the twentieth and highest level, which is what upgrades of 1 stand for.
        const float grip =
            drive.car().getDefinition()->getUpgradeDefinition("jeep_tires")->upgradeEffects[0].amounts[19];
        // Held from before the start until well after it, so a grip altered for the launch must
        // have come back to its full figure.
        hold(drive, ButtonType::Gas, 5.5f);
        EXPECT_FLOAT_EQ(gripOf(drive.car()), grip) << level;
    }
}

TEST_F(PlayerCarTest, LandingOnTheHeadKillsAndFreesTheDriverAndDropsHisHat)
{
    CustomizationManager::getInstance()->findHat("ranger")->equip();
    TestDrive drive("amber_distance", {});
    PlayerCar& car = drive.car();
    // Fetched while the hat is still worn; the body stays in the world after it comes off and can
    // be asked about below.
    const b2Body* hat = findHat(car)->getBody();
    start(drive);
    EXPECT_LT(b2Distance(hat->GetPosition(), car.getBodyByName("driverHead")->GetPosition()), 0.05f);

    // Half a turn puts the car on its roof, 1.5 above the ground.
    drop(drive, 1.5f, b2_pi);
    TestDrive::runFor(1.5f);
    EXPECT_TRUE(car.isHeadHit());
    EXPECT_FALSE(car.isEjected());
    // A joint that is gone is reported as null: the driver is no longer tied to the seat.
    EXPECT_EQ(car.getJointByName("pelvisJoint"), nullptr);
    EXPECT_EQ(hat->GetJointList(), nullptr);
    // From now on the driver's body counts as the position, not the chassis.
    EXPECT_EQ(car.getPhysicsPosition(false), car.getBodyByName("driverBody")->GetPosition());
}

TEST_F(PlayerCarTest, AnEmptyTankEndsTheRunOnceTheCarStops)
{
    TestDrive drive("amber_distance", {});
    PlayerCar& car = drive.car();
    // A tank this small is empty within the 1.2 seconds of gas.
    car.setFuelTankSize(1);
    hold(drive, ButtonType::Gas, 1.2f);
    EXPECT_EQ(car.getFuel(), 0);
    EXPECT_FALSE(car.isOutOfFuel()) << "still rolling";

    // While a refuel is pending, even a car that has long come to rest must not end the run.
    car.setRefuelPending(true);
    TestDrive::runFor(40);
    EXPECT_FALSE(car.isOutOfFuel());
    car.setRefuelPending(false);
    drop(drive, 0, 0, {-1, 0});
    TestDrive::runFor(0.1f);
    // Fuel that comes now must not bring the run back.
    car.refuel();
    EXPECT_TRUE(car.isOutOfFuel());
    EXPECT_TRUE(drive.isOver());
}

TEST_F(PlayerCarTest, ThePedalsTurnItInTheAirEnoughForAFlip)
{
    for (const auto& [pedal, flips] : {std::pair{ButtonType::Gas, 1}, {ButtonType::Brake, -1}}) {
        TestDrive drive("amber_distance", {});
        start(drive);
        drop(drive, 2, 0, {0, 16});
        hold(drive, pedal, 3);
        EXPECT_EQ(drive.car().getFlipAmount(), flips);
        // Three seconds of unbroken flight show that the turn was made in the air and not by
        // tumbling on the ground.
        EXPECT_NEAR(drive.car().getAirTime(), 3, 0.05f);
    }
}

TEST_F(PlayerCarTest, FallingThroughTheGroundKillsTheDriver)
{
    TestDrive drive("amber_distance", {});
    start(drive);
    drop(drive, -30, 0);
    TestDrive::runFor(0.1f);
    EXPECT_TRUE(drive.car().isDriverDead());
    // Tells this death apart from a blow to the head, which is reported separately.
    EXPECT_FALSE(drive.car().isHeadHit());
}

TEST_F(PlayerCarTest, AnotherPlayersLevelsAreClamped)
{
    // Each level of the tyres is worth one point.
    for (const auto& [level, points] : {std::pair{-7, 1}, {0, 1}, {4, 5}, {INT_MAX, 20}}) {
        // Named rather than temporary because the preview is given a pointer to it.
        const VehicleStatus status = statusWith("jeep_tires", level);
        EXPECT_EQ(Preview("jeep", &status).car->getPerformanceValue(), points) << level;
    }
}

TEST_F(PlayerCarTest, ACarWithoutAnEngineUpgradeStandsStill)
{
    // An id that matches no upgrade leaves the car with no engine to draw power from.
    const VehicleStatus status = statusWith("no_such_upgrade", 3);
    Preview preview("jeep", &status);
    preview.car->enterNormalRaceMode();
    preview.car->accelerate();
    preview.simulation.simulate(2);
    EXPECT_NEAR(preview.car->getPhysicsPosition(false).x, 0, 0.2f);
    EXPECT_EQ(preview.car->getTurboPressure(), 0);
}

// Every vehicle, since a body that no picture is drawn on would stay behind and tear at its joints.
TEST_F(PlayerCarTest, AMovedCarTakesAllItsBodiesAndItsHatAlong)
{
    CustomizationManager::getInstance()->findHat("ranger")->equip();
    for (const std::string& vehicle : VehicleManager::getInstance()->getVehicleIds()) {
        SCOPED_TRACE(vehicle);
        Preview preview(vehicle);
        // The poses are copied, since the bodies they come from are about to move.
        std::vector<std::pair<b2Body*, b2Transform>> before;
        for (b2Body* body = preview.simulation.getWorld()->GetBodyList(); body; body = body->GetNext()) {
            // Static bodies such as the floor do not belong to the car and must stay behind.
            if (body->GetType() == b2_dynamicBody && body->IsEnabled())
                before.emplace_back(body, body->GetTransform());
        }
        const b2Vec2 target(40, 7);
        // The chassis lands on the target, and every other body has to move by this same distance.
        const b2Vec2 shift = target - preview.car->getChassis()->GetPosition();
        preview.car->teleportTo(target);
        for (const auto& [body, pose] : before) {
            EXPECT_LT(b2Distance(body->GetPosition(), pose.p + shift), 1e-4f);
            EXPECT_FLOAT_EQ(body->GetAngle(), pose.q.GetAngle());
        }

        VehicleTransform parts;
        VehicleTransform everything;
        preview.car->getFullSnapshot(parts);
        preview.car->getCarTransform(everything);
        ASSERT_EQ(parts.bodytransforms_size(), static_cast<int>(preview.car->getCarParts().size()));
        // The full transform lists the same parts and then the hat, which therefore has the index
        // just past the last part.
        EXPECT_EQ(everything.bodytransforms_size(), parts.bodytransforms_size() + 1);
        EXPECT_EQ(everything.bodytransforms(parts.bodytransforms_size()).bodyid(), "hat");
        EXPECT_NEAR(parts.bodytransforms(0).position().x(), target.x * 100, 1); // in hundredths
    }
}

TEST_F(PlayerCarTest, TheWorldOutlivesADestroyedCar)
{
    Preview preview("jeep");
    preview.car.reset();
    for (b2Body* body = preview.simulation.getWorld()->GetBodyList(); body; body = body->GetNext())
        EXPECT_TRUE(!PhysicsObject::of(body) || PhysicsObject::of(body) == &preview.floor);
    preview.simulation.simulate(1);
    EXPECT_TRUE(preview.node->getChildren().empty());
}

TEST_F(PlayerCarTest, ABrokenSceneIsAContentErrorAndNoCrash)
{
    writeAsset("json/vehicles/jeep_scene.json", "{}");
    // The models are cached, so the broken scene takes effect only after this reload.
    ResourceCache::getInstance()->loadVehicleModels();
    TestDrive drive("amber_distance", {});
    hold(drive, ButtonType::Gas, 1);
    drive.race().eject();
    TestDrive::runFor(1);
    EXPECT_THAT(takeProblems(),
                testing::IsSupersetOf({"content error: Scene of vehicle jeep has no body 'chassis'",
                                       "content error: Scene of vehicle jeep has no joint 'rearSpring'"}));

    VehicleDefinition unknown(
        nlohmann::json{{"id", "zeppelin"}, {"name", ""}, {"rube_file", ""}, {"shadowTexture", ""}});
    EXPECT_EQ(PlayerCar::create(&unknown), nullptr);
    // An exact list this time, as the earlier call has already taken the problems of the broken
    // scene.
    EXPECT_THAT(takeProblems(), testing::ElementsAre("content error: Vehicle implementation not found for: zeppelin"));
}

TEST_F(PlayerCarTest, HoldingTheThrottleClearsTheFirstHillsButNotAllOfThem)
{
    TestDrive drive("amber_distance", {});
    drive.race().getGameUiLayer()->controlButtonDown(ButtonType::Gas);
    // The pedal is never released, and the loop relies on the run ending by itself.
    while (!drive.isOver())
        TestDrive::runFor(0.1f);
    EXPECT_GT(drive.race().getRaceDistance(), 150);
    EXPECT_LT(drive.race().getRaceDistance(), 800);
    EXPECT_TRUE(drive.car().isHeadHit());
    // Angles grow anticlockwise, so for a car driving to the right more than a quarter turn means
    // it went over on its back.
    EXPECT_GT(drive.car().getChassis()->GetAngle(), b2_pi / 2)
        << "over backwards, at " << drive.race().getRaceDistance();
}
