#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "tests/vehicles/VehicleTest.h"

#include <set>

namespace {

using Fleet = VehicleTest;

void expectToRestUpright(const std::string& vehicleId)
{
    Preview preview(vehicleId);
    preview.simulation.simulate(6);
    const b2Body& chassis = *preview.car->getChassis();
    float fastest = 0;
    for (int step = 0; step < 60; ++step) {
        preview.simulation.simulate(PhysicsSimulation::kStepSeconds);
        fastest = std::max(fastest, chassis.GetLinearVelocity().Length() + std::abs(chassis.GetAngularVelocity()));
    }
    EXPECT_LT(fastest, 0.05f);
    EXPECT_NEAR(chassis.GetAngle(), 0, 0.15f);
    EXPECT_FALSE(preview.car->isDriverDead());
}

// The first 300 m of the first world's distance level, which a new player drives first. The run ends with the driver
// thrown out, so that every class has to let go of its joints.
float timeOverFirstDunes(const CarSetup& setup)
{
    TestDrive drive("amber_distance", setup);
    Autopilot pilot;
    EXPECT_TRUE(drive.driveTo(pilot, 300, 90))
        << "upgrades " << setup.upgrades << ": " << drive.race().getRaceDistance() << " m";
    const float seconds = drive.race().getRaceTime();
    drive.race().eject();
    TestDrive::runFor(0.5f);
    EXPECT_TRUE(drive.car().getPhysicsPosition(false).IsValid());
    return seconds;
}

} // namespace

TEST_F(Fleet, EveryVehicleRestsUprightAndDrivesFasterWhenUpgraded)
{
    const std::vector<std::string> vehicles = VehicleManager::getInstance()->getVehicleIds();
    ASSERT_EQ(vehicles.size(), 15u);
    for (const std::string& vehicle : vehicles) {
        SCOPED_TRACE(vehicle);
        expectToRestUpright(vehicle);
        const float stock = timeOverFirstDunes({vehicle, 0});
        EXPECT_LT(timeOverFirstDunes({vehicle, 1}), stock);
    }
}

// A cup's track is raced with whatever the player has when the cup opens, which may still be the stock first vehicle,
// and a race should be neither over at once nor a slog.
TEST_F(Fleet, TheStockFirstVehicleFinishesEveryTimedTrackInTwentyToNinetySeconds)
{
    std::set<std::string> checked;
    for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
        if (level->levelType == LevelType::Distance || !checked.insert(level->id).second ||
            level->fileName == GameData::getInstance()->firstStartLevel)
            continue;
        SCOPED_TRACE(level->id);
        TestDrive drive(level->id, {});
        Autopilot pilot;
        drive.driveTo(pilot, std::numeric_limits<float>::max(), 120);
        ASSERT_TRUE(drive.car().isFinished()) << drive.race().getRaceDistance() << " m";
        EXPECT_GE(drive.race().getRaceTime(), 20);
        EXPECT_LE(drive.race().getRaceTime(), 90);
    }
}
