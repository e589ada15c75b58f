#include "tools/autopilot/TestDrive.h"

#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/Engine.h"
#include "engine/io/Clock.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "race/ReplayManager.h"
#include "tools/autopilot/Autopilot.h"
#include "vehicles/PlayerCar.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;

namespace {

// From the career that the first drive found, with no runs of its own: an earlier drive's best would race along as a
// ghost and move the coin sacks of the distance missions, and any body more changes the order in which the physics
// solves the car's contacts, so that the same setup would drive otherwise after other drives. The driver keeps the
// dress they were given for this drive, which the career holds too: a hat rides on the head as a body of its own.
void startAfresh()
{
    PlayerInfo& career = *PlayerInfo::instance;
    static const GameStatus fresh = *career.getGameStatus();
    const DriverCustomization driver = *career.getDriverCustomization();
    career.replaceGameStatus(fresh);
    *career.getDriverCustomization() = driver;
    ReplayManager::getInstance()->forgetBests();
}

void selectCar(const CarSetup& setup)
{
    const VehicleManager& vehicles = *VehicleManager::getInstance();
    const VehicleDefinition* vehicle = vehicles.getDefinition(setup.vehicleId);
    if (!vehicle)
        throw std::runtime_error("there is no vehicle " + setup.vehicleId);
    PlayerInfo& career = *PlayerInfo::instance;
    if (!career.isOwnedVehicle(vehicle->id))
        career.vehiclePurchased(vehicle->id);
    career.selectedCar =
        static_cast<int>(std::ranges::find(vehicles.getDefinitions(), vehicle) - vehicles.getDefinitions().begin());
    for (const VehicleUpgradeDefinition* upgrade : vehicle->upgrades) {
        UpgradeStatus& status = *career.getUpgradeStatus(vehicle->id, upgrade->id);
        const auto chosen = setup.levels.find(upgrade->id);
        status.set_level(
            chosen != setup.levels.end()
                ? std::clamp(chosen->second, 0, upgrade->maxLevels - 1)
                : static_cast<int>(std::lround(setup.upgrades * static_cast<float>(upgrade->maxLevels - 1))));
        status.set_maxlevel(status.level());
    }
}

void selectRace(const std::string& levelId, const std::string& vehicleId)
{
    LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionByFilename(levelId + ".json");
    if (!level)
        throw std::runtime_error("there is no level " + levelId);
    const WorldDefinition* world = WorldManager::getInstance()->getDefinitionByLevelId(levelId);
    std::shared_ptr<RaceInfo>& race = PlayerInfo::instance->currentRace;
    if (level->levelType == LevelType::Distance) {
        race = RaceInfo::createSinglePlayerDistanceRace(world, level);
        race->fetchSinglePlayerDistanceGhosts(vehicleId);
    } else {
        race = RaceInfo::createTimeTrial(world, level);
        race->fetchTimeTrialGhosts(vehicleId);
    }
}

} // namespace

TestDrive::TestDrive(const std::string& levelId, const CarSetup& setup)
{
    // A race that is still running would go on using the recorder that the new one has just reset.
    scenes().replace(Scene::create());
    scenes().applyChanges();
    startAfresh();
    selectCar(setup);
    selectRace(levelId, setup.vehicleId);
    scene = GameScene::create();
    scenes().replace(scene);
    runFor(kFrameSeconds);
    if (race().getGameState() == GameState::Intro)
        race().startCountdown();
}

TestDrive::~TestDrive() = default;

GameContentLayer& TestDrive::race() const
{
    return *scene->getGameContentLayer();
}

PlayerCar& TestDrive::car() const
{
    return *race().getPlayerCar();
}

bool TestDrive::isOver() const
{
    const GameState state = race().getGameState();
    return state != GameState::Intro && state != GameState::Starting && state != GameState::Running;
}

void TestDrive::runFor(float seconds)
{
    for (long frame = std::lround(seconds / kFrameSeconds); frame > 0; --frame) {
        clock::advance(std::chrono::duration<double>(kFrameSeconds));
        frameLoop().update(kFrameSeconds);
    }
}

void TestDrive::runFrame(Autopilot& pilot)
{
    pilot.drive(race(), kFrameSeconds);
    runFor(kFrameSeconds);
}

bool TestDrive::driveTo(Autopilot& pilot, float x, float limitSeconds)
{
    while (race().getPlayerCarX() < x) {
        if (isOver() || race().getRaceTime() > limitSeconds)
            return false;
        runFrame(pilot);
    }
    return true;
}
