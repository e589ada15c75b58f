// The end of a run: its result at once, and its storing once the dust has settled.

#include "race/GameContentLayer.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "core/AssetQuality.h"
#include "core/Utils.h"
#include "core/render/Node3D.h"
#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/protobuf/ChallengeTally.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "race/ReplayManager.h"
#include "race/intro/Welcome.h"
#include "vehicles/PlayerCar.h"
#include "world/CameraMasks.h"
#include "world/Level.h"
#include "world/objects/FinishLine.h"

using namespace engine;

namespace {

constexpr float kHudFadeDelay = 0.3f; // seconds
constexpr float kHudFadeTime = 0.3f;  // seconds
constexpr std::array kPlaceSounds{"victory", "finish-second", "finish-third", "finish-fourth"};
// By FinishingStatus.
constexpr std::array kEndReasons{"finished", "out of fuel", "dead", "exit"};

// The order decides when several hold: a driver who dies after crossing the line has still
// finished. Out of fuel is what remains, because handleGameEnd lets no other case through to
// endRun.
FinishingStatus endOf(const PlayerCar& car)
{
    if (car.isFinished())
        return FinishingStatus::Finished;
    if (car.isDriverDead())
        return car.isEjected() ? FinishingStatus::DriverEjected : FinishingStatus::DriverDead;
    return FinishingStatus::OutOfFuel;
}

const char* reasonFor(const Replay& run)
{
    const auto status = static_cast<std::size_t>(run.finishingstatus());
    // A negative status becomes a huge unsigned number here, so the one comparison covers both
    // ends of the table.
    return status < kEndReasons.size() ? kEndReasons[status] : "unknown";
}

void addVictoryEffects(GameContentLayer& layer, float finishX, bool won)
{
    constexpr int kBehindZ = 3, kInFrontZ = 10;
    constexpr float kPastTheLine = 5, kDepth = 2; // metres

    Node* inFront = Node3D::create();
    layer.addContent(Node3D::create(), kBehindZ);
    layer.addContent(inFront, kInFrontZ);
    if (!won)
        return;
    playSound("firework-victory");
    Node* confetti = layouts().load("victory_particles.csb");
    confetti->setPosition3D({finishX + kPastTheLine, layer.getTerrainHeight(finishX + kPastTheLine), kDepth});
    confetti->setScale(kWorldUnitsPerPoint);
    inFront->addChild(confetti);
}

} // namespace

// Called every frame with unscaled time, so the slow motion after a head hit does not lengthen the
// wait. The first frame in which the run is over calls endRun; later ones only count up to
// gameOverTime.
void GameContentLayer::handleGameEnd(float dt)
{
    if (!car->isDriverDead() && !car->isFinished() && !car->isOutOfFuel())
        return;
    if (state == GameState::Running)
        endRun();
    endTimer += dt;
    if (endTimer >= GameData::getInstance()->gameOverTime)
        handleCaptureComplete();
}

void GameContentLayer::skipGameEnd()
{
    // Only moves the timer on; the next handleGameEnd then completes the capture by the usual
    // path. Before the run has ended this does nothing.
    if (state == GameState::GameOver)
        endTimer = std::max(endTimer, GameData::getInstance()->gameOverTime);
}

void GameContentLayer::endRun()
{
    log("LEVEL FINISHED");
    PlayerInfo& player = *PlayerInfo::instance;
    // Must come before describeRun, which copies the corrected driving time into the replay.
    stopAtFinishLine();
    fadeOutUI(kHudFadeDelay);
    const FinishingStatus status = endOf(*car);
    describeRun(status);
    player.addTotalDistance(raceDistance);

    const int position = statusTracker.getRaceFinishPosition();
    if (status == FinishingStatus::Finished)
        celebrateFinish(position);
    else
        playSound(status == FinishingStatus::OutOfFuel ? "out-of-fuel" : "driver-down");
    takeScreenshot();

    if (getGameMode() == GameMode::Tournament) {
        // Needs the time and status that describeRun has just filled in. The answer is kept,
        // because storeRun uploads a tournament run only if it was a new best.
        tournamentNewBest = player.setTournamentRaceTime(raceReplay);
        if (tournamentNewBest)
            hud->hideRestartButton();
    }
    // The place and session belong to a cup and must be in the replay before raceFinished receives
    // it.
    if (const std::shared_ptr<RaceEventStatus>& cup = raceInfo->getRaceEventStatus()) {
        raceReplay->set_finishposition(position);
        raceReplay->set_sessionid(cup->sessionid());
    }
    // A distance level has no finish to miss, so running dry or crashing there is a normal end and
    // not a failure.
    const bool didNotFinish = !isDistanceLevel() && status != FinishingStatus::Finished;
    updateRank(position, didNotFinish);
    if (getGameMode() == GameMode::Challenge)
        updateLocalChallengeResult();
    RaceEventManager::getInstance()->raceFinished(raceInfo, statusTracker.getRaceFinishResults(false), raceReplay,
                                                  didNotFinish);
    enterState(GameState::GameOver);
    hud->showRaceOutro(raceReplay);
}

void GameContentLayer::stopAtFinishLine()
{
    if (FinishLine* line = level->getFinishLine()) {
        // The car is seen past the line only at the end of a frame, so the excess is taken off:
        // 62.35 s with an overshoot of 0.01 s becomes 62.34 s. It is done once per run, since
        // endRun is.
        drivingTime -= line->getOvershootTime();
        line->deactivate();
    }
}

void GameContentLayer::fadeOutUI(float delay)
{
    // Lets the fade reach the HUD's children as well as the HUD node itself.
    hud->setCascadeOpacity(true);
    hud->runAction(act::sequence(act::delay(delay), act::fadeOut(kHudFadeTime), act::hide()));
}

// Fills in the result fields of the recording. endRun and finalizeCaptureAndSave both use it, and
// both call it before the replay is handed to anyone else.
void GameContentLayer::describeRun(FinishingStatus status)
{
    raceReplay->set_distance(getRaceDistance());
    raceReplay->set_time(drivingTime);
    raceReplay->set_finishingstatus(static_cast<int>(status));
    raceReplay->set_playername(PlayerInfo::instance->getPlayerName());
    raceReplay->set_flag(PlayerInfo::instance->getPlayerFlag());
    raceReplay->set_capturetimestamp(static_cast<int>(Utils::getTimeStampNow()));
}

void GameContentLayer::celebrateFinish(int position)
{
    PlayerInfo::instance->addRaceFinished();
    if (position == 1)
        PlayerInfo::instance->addRaceVictory();
    // Places count from 1, so places 1 to 4 use entries 0 to 3, and a fifth or later place is
    // silent.
    if (position <= std::ssize(kPlaceSounds))
        playSound(kPlaceSounds[position - 1]);
    if (level->getFinishLine() && currentAssetQuality == 2)
        addVictoryEffects(*this, level->getFinishLine()->getNodePosition().x, position == 1);
}

void GameContentLayer::updateRank(int position, bool didNotFinish)
{
    // The same rank goes into the replay and the career. The level tier is looked up with its
    // fraction cut off, so 3.9 counts as 3.
    const float rank = raceInfo->getWcRankWithFinishPosition(position, didNotFinish);
    raceReplay->set_wcrank(rank);
    PlayerInfo::instance->setWcRank(rank);
    PlayerInfo::instance->setAllowedLevelTier(GameData::getInstance()->getTierByRank(static_cast<int>(rank)));
}

void GameContentLayer::updateLocalChallengeResult()
{
    tallyChallengeAttempt(*raceInfo->getChallenge(), *raceReplay, isDistanceLevel());
}

void GameContentLayer::handleCaptureComplete()
{
    // handleGameEnd goes on calling this in every frame once the timer is full; only the first
    // call in GameOver gets through, so a run is stored and reported once.
    if (state != GameState::GameOver)
        return;
    // First, since what follows may call back here.
    state = GameState::ResultScreen;

    // Read before storeRun, which may replace them with this very run; the report needs the
    // earlier values as the old maximum.
    const float bestDistance = ReplayManager::getInstance()->getBestDistance(getLevelId());
    const float bestTime = ReplayManager::getInstance()->getBestTime(getLevelId());
    storeRun();
    reportRun(bestDistance, bestTime);
    if (hud)
        hud->captureCompleted();
    saveData();
    enterState(GameState::ResultScreen);
    // Comes after saveData, so that the experience and records just credited are written too.
    PlayerInfo::instance->save();
}

// Sends the run to the one place that its mode calls for. The order matters: tournament and
// tutorial runs are sorted out before the test for a new player, and a new player's run is kept as
// a best whatever the remaining mode, even in a cup.
void GameContentLayer::storeRun()
{
    ReplayManager& replays = *ReplayManager::getInstance();
    const LevelType levelType = getLevelDefinition()->levelType;
    const GameMode mode = getGameMode();

    if (mode == GameMode::Tournament) {
        if (tournamentNewBest)
            replays.storeOnlineRecording(raceReplay, levelType);
    } else if (mode == GameMode::TutorialRace) {
        log("Tutorial finish pos %d", statusTracker.getRaceFinishPosition());
    } else if (isNewPlayer()) {
        replays.storeBest(raceReplay);
    } else if (mode == GameMode::Default) {
        raceInfo->storeWcRaceReplay(raceReplay);
    } else if (mode == GameMode::TimeTrial) {
        replays.storeTimeTrialReplay(raceReplay);
    } else if (mode != GameMode::Challenge) {
        // Takes what is left apart from challenges, such as distance and division races.
        replays.storeDivisionRaceReplay(raceReplay, levelType);
    } else if (raceInfo->getChallenge()->challengerreplay().playerid() == PlayerInfo::instance->getPlayerId()) {
        log("My challenge, don't send result updates");
    } else {
        GameServer::instance->updateChallenge(raceInfo->getChallenge()->challengeid(), raceReplay);
    }
}

void GameContentLayer::reportRun(float bestDistance, float bestTime)
{
    const Replay& run = *raceReplay;
    const auto event = Lumentrack::getInstance()->logEvent("race_finished");
    setSharedParameters(*event);
    event->set("new_best", Utils::to_string(tournamentNewBest));
    event->set("race_time", run.time());
    event->set("distance", run.distance());
    event->set("reason", reasonFor(run));
    event->set("position", run.finishposition());
    event->set("total_coins_collected", raceInfo->collectedCoins);

    const bool byDistance = getGameMode() == GameMode::Distance;
    event->set("old_level_max", byDistance ? bestDistance : bestTime);
    event->set("new_level_max", byDistance ? std::max(bestDistance, run.distance()) : std::min(bestTime, run.time()));
    if (getGameMode() == GameMode::Default) {
        const std::vector<RaceResultItem>& rows = statusTracker.getRaceFinishResults(false);
        // Sends a value for every cup place, so the event has the same fields each time. A rival
        // with 58 s against a run of 60 s gives -2, and a place with no row gives kNoBestTime.
        for (int place = 1; place <= RaceInfo::kCupRacers; ++place)
            event->set(Utils::makeString("time_difference_%d", place),
                       place <= std::ssize(rows) ? rows[place - 1].value - run.time() : ReplayManager::kNoBestTime);
    }
    event->flush();
}

void GameContentLayer::saveData()
{
    // The flag is set only when no replay is being watched, and from then on further calls add
    // nothing, so distance, air time and wheelies are credited once.
    if (watchingReplay || std::exchange(runCredited, true))
        return;
    PlayerInfo& player = *PlayerInfo::instance;
    player.addPlayerXp(raceDistance);
    raceInfo->raceXp += raceDistance;
    player.addAirtime(car->getTotalAirTime());
    player.addWheelieTime(car->getTotalWheelieTime());
    if (isOwnDistanceRun() && getRaceDistance() > distanceHighscore)
        player.setDistanceHighscore(getLevelId(), car->getVehicleId(), getRaceDistance());
}

// A challenge is driven with someone else's car, and sets no records.
bool GameContentLayer::isOwnDistanceRun() const
{
    return isDistanceLevel() && getGameMode() != GameMode::Challenge;
}

// Stores a distance run that is broken off before its end. A run that is already over is left
// alone, since endRun has described it and handleCaptureComplete stores it. The rank goes into the
// replay only; the player's own rank is not touched.
void GameContentLayer::finalizeCaptureAndSave(float wcRank, FinishingStatus status)
{
    if (!isOwnDistanceRun() || isRunOver())
        return;
    describeRun(status);
    raceReplay->set_wcrank(wcRank);
    ReplayManager::getInstance()->storeDivisionRaceReplay(raceReplay, getLevelDefinition()->levelType);
}
