// Waiting for the ghosts, and playing them.

#include "race/GameContentLayer.h"

#include "content/levels/LevelDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "race/TrickManager.h"
#include "vehicles/GhostCar.h"
#include "vehicles/PlayerCar.h"

using namespace engine;

namespace {

// The scale that makes a run take the target time.
float playbackScaleFor(const Replay& replay, float targetTime)
{
    // Avoids dividing by zero; such a run is played unscaled.
    if (replay.time() <= 0)
        return 1;
    // A run of 40 s that should take 50 s gets 1.25.
    const float scale = targetTime / replay.time();
    const auto& frames = replay.framedata().frames();
    log("  %f (should be: %f -> scaling factor: %f -> playback scale: %f, last timestamp: %f)", replay.time(),
        targetTime, scale, scale, frames.empty() ? 0 : frames.rbegin()->timestamp());
    return scale;
}

} // namespace

void GameContentLayer::onEnterTransitionFinished()
{
    Layer::onEnterTransitionFinished();
    if (state == GameState::Restarting)
        return;
    TrickManager::getInstance()->setGameContentLayer(this);
    checkRaceInfoReplays();
    // Only a cup is given up when the server is lost; the other modes can be driven on without it.
    if (getGameMode() != GameMode::Default)
        return;

    subscriptions.add(GameServer::instance->onDisconnected.addHandler([this] {
        log("WC mode in offline not supported. Simple abort cup.");
        abortInterruptedCup();
    }));
    // The handler above reports only a connection lost from now on, so one that is already gone
    // has to be checked for here.
    if (!GameServer::instance->connected)
        abortCupSoon();
}

// May run several times for one race: on entering, at each change of the race info's state, and
// when the connection comes back. Each branch must therefore bear being repeated.
void GameContentLayer::checkRaceInfoReplays()
{
    switch (raceInfo->getState()) {
    case RaceInfoState::Ready:
        log(getGameMode() == GameMode::Challenge ? "challenge ghosts READY, go" : "ghosts READY, go");
        wcRaceReplaysReady(raceInfo->getGhosts());
        break;
    case RaceInfoState::Fetching:
        log("ghosts FETCHING, wait");
        registerReplayListener();
        break;
    case RaceInfoState::Failed:
        // Only a cup is broken off when its ghosts fail to come; in other modes nothing is done
        // about it here.
        if (getGameMode() == GameMode::Default) {
            abortCupSoon();
            log("ghost FETCHING failed, abort");
        }
        break;
    case RaceInfoState::Initial:
        fetchMissingGhosts();
        break;
    case RaceInfoState::StoringLastReplay:
    case RaceInfoState::CupOver:
        break;
    }
}

void GameContentLayer::fetchMissingGhosts()
{
    // With a connection the listener is registered before the fetch, so that no state change is
    // missed, even one that comes during the call. Without one, a single handler waits for the
    // connection and then repeats the whole check, which fetches if the ghosts are still missing.
    if (GameServer::instance->connected) {
        log("ghosts missing, connected --> retry FETCH");
        registerReplayListener();
        raceInfo->fetchWcRaceGhosts(raceInfo->getVehicleId());
    } else if (!std::exchange(awaitingConnection, true)) {
        log("ghosts missing, no connection --> reconnect and try again later");
        hud->showConnecting();
        subscriptions.add(GameServer::instance->onConnected.addHandler([this] { checkRaceInfoReplays(); }));
    }
}

void GameContentLayer::registerReplayListener()
{
    // The flag allows one listener only; a second would run the check twice for each change.
    if (!std::exchange(awaitingGhosts, true))
        subscriptions.add(raceInfo->stateChanged.addHandler([this](RaceInfoState) { checkRaceInfoReplays(); }));
}

void GameContentLayer::abortCupSoon()
{
    // Puts the abort off to the scheduler, since the callers may still be in the middle of
    // entering the layer or of a state change notice.
    scheduleOnce("abortOnDisconnect", 0, [this] { abortInterruptedCup(); });
}

void GameContentLayer::abortInterruptedCup()
{
    Lumentrack::getInstance()->logEvent("network_error")->set("msg", "WC cup interrupted");
    abortRaceEvent();
}

// Gives null for a vehicle that has no definition; the callers then go on without that ghost.
std::unique_ptr<GhostCar> GameContentLayer::createGhost(std::shared_ptr<Replay> replay, float playbackScale)
{
    if (!VehicleManager::getInstance()->getDefinition(replay->vehicle())) {
        log("ERROR: Uknown vehicle '%s' for ghost", replay->vehicle().c_str());
        return nullptr;
    }
    return std::make_unique<GhostCar>(this, std::move(replay), playbackScale);
}

void GameContentLayer::showGhost(int index)
{
    const ReplayList& replays = raceInfo->getGhosts();
    // Asking for a ghost that does not exist is allowed and does nothing. As unknown vehicles are
    // skipped as well, an index in ghosts need not match the one in the replays.
    if (index < 0 || index >= std::ssize(replays))
        return;
    if (std::unique_ptr<GhostCar> ghost = createGhost(replays[index], 1))
        ghosts.push_back(std::move(ghost));
}

// In the other modes the intro brings the ghosts in.
void GameContentLayer::wcRaceReplaysReady(const ReplayList& replays)
{
    // The check that leads here can find the race info ready more than once; the test for existing
    // ghosts prevents a second set.
    if (getGameMode() != GameMode::Distance || !ghosts.empty())
        return;
    for (int i = 0; i < std::ssize(replays); ++i)
        showGhost(i);
}

void GameContentLayer::replayReady(std::shared_ptr<Replay> replay)
{
    // May be null, and the race starts all the same.
    singleGhost = createGhost(std::move(replay), 1);
    startAgainstGhosts();
}

// In a division race the first ghosts stand for the stars that are still to be won.
void GameContentLayer::replaysReady(const ReplayList& replays)
{
    const std::vector<float>& starTimes = getLevelDefinition()->starCriteria;
    // Outside division races this begins past the last star, so every ghost keeps its own speed.
    std::size_t nextStar = getGameMode() == GameMode::DivisionRace
                               ? PlayerInfo::instance->getStarsForLevel(getLevelId())
                               : starTimes.size();
    for (const std::shared_ptr<Replay>& replay : replays) {
        // With star times of 60, 50 and 40 s and one star won, the first ghost is scaled to 50 s,
        // the second to 40 s, and any others run unscaled. The star is used up even if its ghost
        // cannot be created, so the next replay goes on to the next star.
        const float scale = nextStar < starTimes.size() ? playbackScaleFor(*replay, starTimes[nextStar++]) : 1;
        if (std::unique_ptr<GhostCar> ghost = createGhost(replay, scale))
            ghosts.push_back(std::move(ghost));
    }
    startAgainstGhosts();
}

void GameContentLayer::startAgainstGhosts()
{
    // The trick manager ignores updates until it has a layer, so it is set before the race can
    // run.
    TrickManager::getInstance()->setGameContentLayer(this);
    toggleDebugDraw();
    enterState(GameState::Starting);
}

void GameContentLayer::stepGhosts(float dt)
{
    // Moves the ghost first and then sets its opacity from the player's position.
    const auto step = [&](GhostCar& ghost, float time) {
        ghost.step(time, dt);
        ghost.updateOpacity(car->getPhysicsPosition(false));
    };
    // Only these ghosts follow the rubberband offset, which shifts the moment of their run that is
    // shown; the single ghost keeps to the plain race time.
    for (const auto& ghost : ghosts)
        step(*ghost, raceTime + rubberbandOffset);
    if (singleGhost)
        step(*singleGhost, raceTime);
}
