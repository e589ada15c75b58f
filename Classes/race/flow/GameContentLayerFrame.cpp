// One frame of a race, and its start.

#include "race/GameContentLayer.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/GameUiLayer.h"
#include "race/ReplayManager.h"
#include "race/TrickManager.h"
#include "race/hud/WatchReplayUi.h"
#include "vehicles/GhostCar.h"
#include "vehicles/PlayerCar.h"
#include "world/Level.h"
#include "world/LevelBlockManager.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/scenery/ParallaxManager.h"

using namespace engine;

namespace {

constexpr float kKillCamRate = 3;     // per second
constexpr float kReplayAftermath = 4; // seconds that a watched replay goes on after its run

} // namespace

// Two clocks run here: the world, race and camera use time scaled by the slow motion, while the
// end timer and the UI get real time. The order within a frame matters too, since the camera and
// the texts read positions that the race step has just moved.
void GameContentLayer::update(float dt)
{
    if (state == GameState::Restarting)
        return;
    if (isReplayOver()) {
        restartRace(false, false, false);
        return;
    }
    // Moves the speed a fraction of the remaining way in each frame. At 60 frames per second the
    // fraction is 0.05, so with a target of 0.4 the first step goes from 1 to 0.97.
    if (car->isHeadHit())
        timeScale = glm::mix(timeScale, GameData::getInstance()->killCamGameSpeed, kKillCamRate * dt);

    const float scaledDt = dt * timeScale;
    Layer::update(scaledDt);
    blockManager->updateComponent();
    level->update(scaledDt);
    if (!isRacePaused()) {
        handleGameEnd(dt);
        // Completing the run can lead to a restart, and the race must then not be advanced any
        // further.
        if (state == GameState::Restarting)
            return;
        advanceRace(scaledDt);
    }

    const Vec2 target = getCameraTarget();
    updateCamera(target, scaledDt);
    if (state != GameState::Intro)
        floaters.updateFloaters(scaledDt);
    updateUI(target, dt);
}

bool GameContentLayer::isReplayOver() const
{
    // With no ghost there is nothing to watch. Otherwise the first ghost decides: a run of 62 s
    // ends the showing once the race time passes 66 s.
    return watchingReplay && (ghosts.empty() || raceTime > ghosts.front()->getTime() + kReplayAftermath);
}

void GameContentLayer::advanceRace(float dt)
{
    // Before the start only the physics runs; the clock, the recording, the tricks and the ghosts
    // all wait.
    if (state == GameState::Intro || state == GameState::Starting) {
        simulation->simulate(dt);
        return;
    }

    // Goes first, so that the recorder and the ghosts below work with this frame's race time.
    advanceClock(dt);
    // On the result screen the player's car stands still, while the clock and the ghosts go on.
    if (state != GameState::ResultScreen) {
        simulation->simulate(dt);
        // A watched replay must neither earn coins nor be recorded again.
        if (!watchingReplay) {
            TrickManager::getInstance()->updateTricks(dt);
            ReplayManager::getInstance()->step(raceReplay, car.get(), raceTime);
        }
    }
    if (state == GameState::Running && getGameMode() == GameMode::TutorialRace) {
        // Computed before stepGhosts, which adds it to the ghosts' time in this same frame.
        rubberbandOffset = calculateRubberbandOffset(dt);
        handleTutorialEvents();
    }
    stepGhosts(dt);
}

void GameContentLayer::advanceClock(float dt)
{
    // Counts a second of play when the clock enters it: from 1.98 to 2.03 the ceiling goes from 2
    // to 3 and adds one. The first second therefore counts from its first frame.
    if (std::ceil(raceTime + dt) > std::ceil(raceTime)) {
        GameStatus& career = *PlayerInfo::instance->getGameStatus();
        career.set_totalplaytime(career.totalplaytime() + 1);
    }
    raceTime += dt;
    // Freezes when the run ends, while raceTime goes on for the ghosts. This also keeps the
    // correction made in stopAtFinishLine from being overwritten.
    if (state == GameState::Running)
        drivingTime = raceTime;
}

void GameContentLayer::simulate(float /*dt*/)
{
    if (hud && (state == GameState::Running || state == GameState::Starting))
        updateCarControls();
}

// The first case that holds decides what the engine does. Both pedals together brake only on the
// ground; in the air that case fails, the brake pedal wins, and the car decelerates and tilts with
// -1. Where boostInAir is off, the boost button acts as the gas pedal.
void GameContentLayer::updateCarControls()
{
    const bool gas = hud->isGasDown();
    const bool brake = hud->isBrakeDown();
    const bool boostInAir = GameData::getInstance()->boostInAir;
    // Each case is a rule of its own, and the first that holds wins, though some end alike.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (car->getFuel() <= 0)
        car->shutdownEngine();
    else if (car->isFinished())
        car->brake();
    else if (car->isDriverDead())
        car->idleEngine();
    else if (gas && brake && car->getAirTime() <= 0)
        car->brake();
    else if (brake)
        car->decelerate();
    else if (gas || (hud->isBoostDown() && !boostInAir))
        car->accelerate();
    else
        car->idleEngine();
    // NOLINTEND(bugprone-branch-clone)

    // A car that coasts on an empty tank can still be tilted for its landing.
    if (brake || gas)
        car->airControl(brake ? -1.0f : 1.0f);
    if (hud->isBoostDown() && boostInAir)
        car->boost();
}

void GameContentLayer::handleTutorialEvents()
{
    const float x = car->getPhysicsPosition(false).x;
    // An entry's index is also its index in tutorialMilestones, so reordering the list would mix
    // up flags already set.
    const std::pair<const char*, bool> milestones[] = {
        {"tutorial_pedal_pressed", hud->isGasDown() || hud->isBrakeDown()},
        {"tutorial_distance_5m", x > 5},
        {"tutorial_distance_50m", x > 50},
        {"tutorial_distance_100m", x > 100},
        {"tutorial_distance_150m", x > 150},
        {"tutorial_distance_200m", x > 200},
    };
    for (std::size_t i = 0; i < std::size(milestones); ++i) {
        // A flag is set only when its milestone is reached, and is kept in PlayerInfo and not in
        // this layer, so a flag once set stops further events.
        if (milestones[i].second && !std::exchange(PlayerInfo::instance->tutorialMilestones[i], true))
            Lumentrack::getInstance()->logEvent(milestones[i].first);
    }
}

void GameContentLayer::updateUI(Vec2 target, float dt)
{
    const GameMode mode = getGameMode();
    if (drivingTime > 0 && (mode == GameMode::Default || mode == GameMode::TutorialRace)) {
        const int position = statusTracker.getPositionDuringRace();
        // Stores the new place and compares the old one, so the text is rebuilt only when the
        // place changes.
        if (std::exchange(lastShownPosition, position) != position)
            hud->updatePositionText(Utils::createPositionString(position));
    }
    updateDistanceTexts(target.x);
    hud->updateFuelDistanceFloater(level->getNextFuelNode());
    hud->updateDistanceTargetFloater(level->getNextDistanceTargetNode());

    if (state == GameState::Intro) {
        hud->updateCountdown(-1);
        hud->showRaceIntro(raceInfo);
    } else if (state == GameState::Starting && !isRacePaused()) {
        updateStart(dt);
    }
}

void GameContentLayer::updateDistanceTexts(float x)
{
    // raceDistance holds whole metres and only grows: at 57.9 it is 57, and rolling back to 50
    // leaves it there. The back wall moves only with it.
    const bool further = static_cast<int>(x) > raceDistance;
    if (further) {
        raceDistance = static_cast<int>(x);
        level->updateBackwall(raceDistance);
    }

    if (isDistanceLevel()) {
        // Without an earlier highscore there is no record to announce, and newRecordShown keeps
        // the message to one per run.
        const bool record = further && distanceHighscore > 0 && getRaceDistance() > distanceHighscore;
        if (record && isOwnDistanceRun() && !std::exchange(newRecordShown, true))
            hud->showNewRecord();
        hud->updateDistance(raceDistance, raceDistance);
        return;
    }
    hud->updateTime(drivingTime);
    // Shows what is left, cut to whole metres: 500 m with the car at 120.4 gives 379.
    hud->updateDistance(static_cast<int>(level->getLevelDistance() - x), -1);
    if (getLevelDefinition()->levelType == LevelType::DailyRace)
        updateLap(x);
}

void GameContentLayer::updateLap(float x)
{
    const int lap = level->getLap(x);
    // The lap is stored before the mode is tested. Laps count from 0, so lap 0 of 3 shows as "Lap
    // 1 / 3"; past the last lap the number stays at 3. A total of -1 shows the lap alone.
    if (std::exchange(lastLap, lap) == lap || getGameMode() == GameMode::Qualify)
        return;
    const int total = level->getTotalLaps();
    hud->updateInfoText(total == -1 ? Utils::makeString("Lap %d", lap + 1)
                                    : Utils::makeString("Lap %d / %d", std::min(lap + 1, total), total));
}

void GameContentLayer::updateStart(float dt)
{
    countdown += dt * timeScale;
    // A distance level has no countdown: it waits for the gas pedal, or starts at once when a
    // replay is watched.
    if (isDistanceLevel()) {
        if (!hud->isGasDown() && !watchingReplay)
            return;
        hud->hideDistanceStart();
        car->enterNormalRaceMode();
        enterState(GameState::Running);
        playSound("countdown-go");
        PlayerInfo::instance->addDistanceStart();
        return;
    }

    hud->showRaceIntro(raceInfo);
    // Rounded up, so 2.4 s shows 3 and 0.2 s shows 1; zero is never shown, because the race starts
    // then.
    if (const float remaining = GameData::getInstance()->startCountdown - countdown; remaining > 0) {
        hud->updateCountdown(static_cast<int>(std::ceil(remaining)));
        return;
    }
    hud->hideStartIndicator();
    hud->hideRaceIntro();
    hud->updateCountdown(-1);
    car->enterNormalRaceMode();
    enterState(GameState::Running);
    PlayerInfo::instance->addRaceStart();
}

void GameContentLayer::startCountdown()
{
    // The intro's delayed call may come after the player has left or ejected.
    if (state != GameState::Intro && state != GameState::Starting)
        return;
    enterState(GameState::Starting);
    car->enterRevMode();
    hud->showStartIndicator();
}

void GameContentLayer::skipStartTimer()
{
    // The next updateStart finds no time remaining and starts the race. A distance level still
    // waits for the gas pedal, as it does not read the countdown.
    countdown = GameData::getInstance()->startCountdown;
}

void GameContentLayer::setPaused(bool pause)
{
    // Counts instead of setting a flag, so that overlapping pauses can be nested; each pause needs
    // its own resume.
    pauseCount += pause ? 1 : -1;
    // watchReplay has parked the car for good, and a resume must not wake it.
    if (watchingReplay)
        return;
    car->setPaused(isRacePaused());
    background->setPaused(isRacePaused());
}

void GameContentLayer::eject()
{
    // handleGameEnd calls endRun only from Running. Without this change a driver lost before the
    // start would never get a result.
    if (state == GameState::Intro || state == GameState::Starting) {
        hud->hideRaceIntro();
        state = GameState::Running;
    }
    car->killDriver(true);
}

void GameContentLayer::watchReplay()
{
    watchingReplay = true;
    car->setPaused(true);
    car->setVisible(false);
    car->setActive(false);
    // The parked car must neither run out of fuel nor think that it has fallen through ground that was dropped.
    simulation->unregisterPhysicsObject(car.get());
    hud->setVisible(false);
    hud->removeInputListeners();
    addChild(WatchReplayUi::create(this));
}
