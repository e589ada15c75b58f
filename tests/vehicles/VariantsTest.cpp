/*
 * Takes special vehicles onto a course and checks what sets them apart, such as parts that break
 * off, a wheel that balances and a board that kicks and jumps. A test makes a TestDrive, moves the
 * car with an Autopilot or hold(), and reads joints, angle, speed or air time. drop() supplies the
 * crash and the fall.
 */
#include "tests/vehicles/VehicleTest.h"

using Variants = VehicleTest;

TEST_F(Variants, PartsHoldWhileDrivingAndBreakOffInACrash)
{
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"superjeep", {"rollcageJoint", "lampJoint"}},
        {"atv", {"rollcageJoint"}},
        {"formula", {"rearSpoilerJoint", "frontSpoilerJoint"}},
        {"sportscar", {"windowJoint", "hoodJoint"}},
        {"truck", {"cockpitJoint", "jointExhaust"}},
        {"monster", {"exhaustJoint"}},
        {"minitank", {"turretJoint", "turretDistanceJoint"}},
    };
    for (const auto& [vehicle, joints] : cases) {
        SCOPED_TRACE(vehicle);
        // Holds the joints not yet seen broken. noteBreaks() takes out those that getJointByName()
        // no longer finds, so breaks add up over the drops although every drop has a fresh car.
        std::set<std::string> holding = joints;
        const auto noteBreaks = [&holding](const TestDrive& drive) {
            std::erase_if(holding, [&](const std::string& joint) { return !drive.car().getJointByName(joint); });
        };
        {
            TestDrive drive("amber_distance", {vehicle, 0});
            Autopilot pilot(0.5f);
            ASSERT_TRUE(drive.driveTo(pilot, 60, 30));
            noteBreaks(drive);
            EXPECT_EQ(holding, joints);
        }
        // Each part has angles of its own at which it meets the ground.
        for (int degrees = 120; degrees <= 300 && !holding.empty(); degrees += 20) {
            TestDrive drive("amber_distance", {vehicle, 0});
            start(drive);
            drop(drive, 3, static_cast<float>(degrees) * b2_pi / 180, {8, -20});
            TestDrive::runFor(1.5f);
            noteBreaks(drive);
        }
        EXPECT_THAT(holding, testing::IsEmpty());
    }
}

TEST_F(Variants, ALostPartNoLongerCountsAsTheCar)
{
    TestDrive drive("amber_distance", {"atv", 0});
    PlayerCar& car = drive.car();
    car.setRollcageStrength(-1);
    Autopilot pilot;
    EXPECT_TRUE(drive.driveTo(pilot, 30, 20));
    Autopilot::release(drive.race());
    // drop() moves the bodies that belong to the car or its hat, so a bar that has come off stays
    // where it lies.
    drop(drive, 10, 0);
    TestDrive::runFor(0.5f);
    EXPECT_GT(car.getAirTime(), 0.4f) << "although its roll bar lies on the ground";
}

TEST_F(Variants, TheMonowheelBalancesAndLeansIntoMotion)
{
    TestDrive drive("amber_distance", {"monowheel", 0});
    const b2Body& chassis = *drive.car().getChassis();
    start(drive);
    TestDrive::runFor(3);
    EXPECT_NEAR(chassis.GetAngle(), 0, 0.1f);
    hold(drive, ButtonType::Gas, 1.5f);
    // Box2D counts angles counterclockwise, so a negative one leans towards positive x, the way
    // the wheel speeds up.
    EXPECT_LT(chassis.GetAngle(), -0.2f);
    EXPECT_GT(chassis.GetLinearVelocity().x, 3);
    hold(drive, ButtonType::Brake, 1);
    EXPECT_GT(chassis.GetAngle(), 0.2f);
    EXPECT_FALSE(drive.car().isDriverDead());
}

TEST_F(Variants, TheSkateboardKicksCoastsAndJumps)
{
    TestDrive drive("amber_distance", {"skateboard", 0});
    const b2Body& board = *drive.car().getChassis();
    TestDrive::runFor(1);
    drive.race().getGameUiLayer()->controlButtonDown(ButtonType::Gas);
    TestDrive::runFor(0.9f);
    const float kicked = board.GetLinearVelocity().x;
    EXPECT_GT(kicked, 2);
    // Gas stays down here: a speed within 1 of the kick's shows that holding it does not go on
    // pushing.
    TestDrive::runFor(0.6f);
    EXPECT_NEAR(board.GetLinearVelocity().x, kicked, 1);

    // The release that ends this short press also ends the long one before it, so the next press
    // is a second tap.
    hold(drive, ButtonType::Gas, 0.05f);
    hold(drive, ButtonType::Gas, 0.25f);
    EXPECT_GT(drive.car().getAirTime(), 0.1f);
}
