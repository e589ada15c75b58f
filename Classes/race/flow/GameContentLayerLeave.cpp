// The ways out of a race. Each leaves the layer in GameState::Restarting, in which it does nothing more.

#include "race/GameContentLayer.h"

#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/render/ResourceCache.h"
#include "core/scenes/TransitionManager.h"
#include "engine/io/Log.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/missions/MissionManager.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "race/RaceMenus.h"
#include "race/TrickManager.h"
#include "vehicles/PlayerCar.h"
#include "world/Level.h"
#include "world/terrain/TerrainBlockProvider.h"

using namespace engine;

namespace {

// Depths of the scene stack, as popToStackLevel takes them. Compared with scenes().size(), a size
// above 1 means that some scene lies below the race and can be returned to.
constexpr int kMainMenuLevel = 1;
constexpr int kGarageLevel = 2;

void reloadGameData()
{
    log("Reloading GameData...");
    GameData::getInstance()->reload();
}

} // namespace

void GameContentLayer::onExitTransitionStart()
{
    // Updates stop as soon as the transition out begins; the rest of the clean-up waits for
    // onExit.
    unscheduleUpdate();
    Layer::onExitTransitionStart();
}

// The scene may also be taken away from outside, by a link or by quitting. A run that has ended is kept even then.
void GameContentLayer::onExit()
{
    // The capture is completed while the subscriptions and the mission watch are still in place;
    // both are released right after it.
    handleCaptureComplete();
    subscriptions.dispose();
    leaveMissions();
    Layer::onExit();
}

void GameContentLayer::leaveMissions()
{
    // The exchange clears the flag as it reads it, so the mission manager hears of the exit once
    // per watch, although stopRace, abortRaceEvent and onExit may all come through here for one
    // race.
    if (std::exchange(missionsWatching, false))
        MissionManager::getInstance()->onExitingRaceScene();
}

// Releases what the running race holds but changes no scene; that is left to the caller. Setting
// Restarting makes restartRace, nextEventRace, abortRaceEvent and leaveToMainMenu return at once
// from then on.
void GameContentLayer::stopRace()
{
    raceReplay.reset();
    leaveMissions();
    subscriptions.dispose();
    unscheduleAll();
    state = GameState::Restarting;
}

// A run that is left under way still earns its distance.
void GameContentLayer::closeRace()
{
    // Completing the capture and saving come before stopRace, which drops raceReplay and ends the
    // mission watch.
    handleCaptureComplete();
    saveData();
    stopRace();
}

void GameContentLayer::restartRace(bool exitRace, bool reloadContent, bool randomLevel)
{
    // A second press while the transition runs would otherwise save the same run again and start
    // another scene change.
    if (state == GameState::Restarting)
        return;
    closeRace();
    if (reloadContent && GameData::getInstance()->enableJsonReload)
        reloadRaceContent();
    // The same RaceInfo serves the new attempt. GameScene::create is passed on without a race, so
    // currentRace has to be in place before the scene is replaced.
    raceInfo->reset();
    PlayerInfo::instance->currentRace = raceInfo;

    // With only the race on the stack, 1 > 1 is false: nothing could be popped to, so even a
    // request to exit goes on to start the race again.
    if (exitRace && scenes().size() > kMainMenuLevel) {
        TransitionManager::getInstance()->popScene(TransitionType::Scene);
        return;
    }
    // A copy of the id, so the level draw and the ghost request below work with the same vehicle
    // whatever happens to raceInfo in between.
    const std::string vehicleId = raceInfo->getVehicleId();
    if (randomLevel)
        raceInfo->setRandomLevelForVehicle(vehicleId);
    if (getGameMode() == GameMode::TimeTrial)
        raceInfo->fetchTimeTrialGhosts(vehicleId);
    else if (getGameMode() == GameMode::Distance)
        raceInfo->fetchSinglePlayerDistanceGhosts(vehicleId);
    level->unload();
    TransitionManager::getInstance()->replaceScene(GameScene::create, TransitionType::Scene);
}

// Reading the content again frees what this race and its results were built from, while they still fade out. From
// here on they neither move nor are drawn.
void GameContentLayer::freezeWorld()
{
    // A lambda cannot name itself, so it is handed itself as the first argument in order to
    // recurse.
    const auto pauseAll = [](const auto& self, Node& node) -> void {
        node.pause();
        for (Node* child : node.getChildren())
            self(self, *child);
    };
    // A layer that is in no scene freezes itself and its own children instead.
    Node& scene = getScene() ? static_cast<Node&>(*getScene()) : *this;
    pauseAll(pauseAll, scene);
    for (Node* child : scene.getChildren())
        child->setVisible(false);
}

void GameContentLayer::reloadRaceContent()
{
    // The freeze must come before the first reload. Only this race's level is read again here,
    // since a restart needs no other; reloadAllContent covers the change to another race.
    freezeWorld();
    reloadGameData();
    log("Reloading track...");
    TerrainBlockProvider::getInstance()->clear();
    LevelManager::getInstance()->reloadLevel(getLevelDefinition());
    reloadVehicles();
    ResourceCache::getInstance()->loadVehicleModels();
}

void GameContentLayer::reloadVehicles()
{
    log("Reloading VehicleManager...");
    // The menus are told before the manager reloads, and the car gets its definition after that,
    // looked up by its id, so that it does not stay tied to the earlier one.
    raceMenus().vehiclesReloaded();
    VehicleManager::getInstance()->reload();
    car->setDefinition(VehicleManager::getInstance()->getDefinition(car->getVehicleId()));
}

void GameContentLayer::reloadAllContent()
{
    freezeWorld();
    reloadGameData();
    log("Reloading WorldManager...");
    WorldManager::getInstance()->reload();
    log("Reloading LevelManager...");
    LevelManager::getInstance()->reload();
    // The events are set up again once worlds and levels have been reloaded.
    RaceEventManager::getInstance()->initEvents();
    log("Reloading TrickManager...");
    TrickManager::getInstance()->reload();
    reloadVehicles();
}

void GameContentLayer::nextEventRace(bool reloadContent, bool backToGarage)
{
    if (state == GameState::Restarting)
        return;
    closeRace();
    if (reloadContent && GameData::getInstance()->enableJsonReload)
        reloadAllContent();
    // Made current before the branch, so the garage and a directly started race both find the next
    // race. Ghosts are requested only when the race starts at once.
    const std::shared_ptr<RaceInfo> next = RaceInfo::createNextCupRace(raceInfo);
    PlayerInfo::instance->currentRace = next;

    if (backToGarage) {
        TransitionManager::getInstance()->popToStackLevel(kGarageLevel, TransitionType::Scene);
        return;
    }
    next->fetchWcRaceGhosts(next->getVehicleId());
    level->unload();
    TransitionManager::getInstance()->replaceScene(GameScene::create, TransitionType::Flag);
}

// Stops the race where it is and leaves the change of scene to the caller, as debugChangeLevel and
// PausePopup::backToMainMenu do. A challenge is not saved here.
void GameContentLayer::abortRace()
{
    handleCaptureComplete();
    if (getGameMode() != GameMode::Challenge)
        saveData();
    stopRace();
}

void GameContentLayer::abortRaceEvent()
{
    if (state == GameState::Restarting)
        return;
    handleCaptureComplete();
    leaveMissions();
    // A cup is aborted as a whole. Without one, the player's own distance run, if not yet over,
    // gets its distance added and is closed as DriverEjected; other races record nothing in this
    // step.
    if (const std::shared_ptr<RaceEventStatus>& cup = raceInfo->getRaceEventStatus()) {
        RaceEventManager::getInstance()->abortRaceEvent(cup);
    } else if (isOwnDistanceRun() && !isRunOver()) {
        PlayerInfo::instance->addTotalDistance(raceDistance);
        finalizeCaptureAndSave(PlayerInfo::instance->getWcRank(), FinishingStatus::DriverEjected);
    }
    // The state must not be Restarting yet, or leaveToMainMenu would return without leaving. That
    // is why stopRace is left to it.
    leaveToMainMenu();
}

void GameContentLayer::abortRankedRace()
{
    if (getGameMode() != GameMode::Default)
        return;
    // Giving up counts as finishing behind all the ghosts: with 3 of them the place is 4. This
    // must run while the ghosts are still there.
    const int lastPlace = static_cast<int>(ghosts.size()) + 1;
    PlayerInfo::instance->setWcRank(raceInfo->getWcRankWithFinishPosition(lastPlace, true));
    PlayerInfo::instance->save();
}

void GameContentLayer::leaveToMainMenu()
{
    if (state == GameState::Restarting)
        return;
    handleCaptureComplete();
    // Sets Restarting before the transition starts, so a second call finds the guard above closed.
    stopRace();
    TransitionManager& transitions = *TransitionManager::getInstance();
    // A new player's first race has no menu below it.
    if (scenes().size() > kMainMenuLevel)
        transitions.popToStackLevel(kMainMenuLevel, TransitionType::Scene);
    else
        transitions.replaceScene(raceMenus().mainMenu, TransitionType::Flag);
}
