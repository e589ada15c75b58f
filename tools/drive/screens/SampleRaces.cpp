/*
 * Builds races from made-up data and moves them from stage to stage by direct calls. sampleGhost
 * writes a replay frame by frame, sampleOpponents and sampleChallenge gather such ghosts, and the
 * race functions pass them to RaceInfo as a server's reply would be. To play a race, call
 * pushRace, let a frame run, then call startRun and later endRun. The last two finish with an
 * update of zero seconds, which makes the layer react without time passing.
 */
#include "tools/drive/screens/SampleRaces.h"

#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "core/scenes/TransitionManager.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/GameScene.h"
#include "race/GameUiLayer.h"
#include "race/intro/RaceIntroLayer.h"
#include "vehicles/PlayerCar.h"

namespace {

constexpr float kFrameInterval = 0.2f; // seconds
// Replay frames hold positions and angles in whole hundredths: 1.25 metres is written as 125.
constexpr float kHundredths = 100;
constexpr float kChassisHeight = 0.8f; // above the ground

std::shared_ptr<ReplayList> opponentList(const std::string& levelId)
{
    const std::shared_ptr<WCRace> opponents = sampleOpponents(levelId);
    auto list = std::make_shared<ReplayList>();
    // Every replay is copied into a shared pointer of its own, because `opponents` and the replays
    // inside it are gone when this function returns.
    for (const Replay& replay : opponents->replays())
        list->push_back(std::make_shared<Replay>(replay));
    return list;
}

} // namespace

LevelDefinition* sampleLevel(const std::string& id)
{
    return LevelManager::getInstance()->getLevelDefinitionById(id);
}

// `seconds` must be above 0, as the position is divided by it. A level that is not found gives
// flat ground at height 0.
Replay sampleGhost(const std::string& name, const std::string& levelId, float seconds, float distance,
                   FinishingStatus status)
{
    Replay ghost;
    ghost.set_playerid(name);
    ghost.set_playername(name);
    ghost.set_flag("se");
    ghost.set_available(true);
    ghost.set_vehicle("jeep");
    ghost.set_levelid(levelId);
    ghost.set_time(seconds);
    ghost.set_distance(distance);
    ghost.set_finishingstatus(static_cast<int>(status));
    // Slower ghosts get the higher rank: 20 seconds gives 5, 40 seconds gives 10.
    ghost.set_wcrank(seconds / 4);
    *ghost.mutable_driver() = *PlayerInfo::instance->getDriverCustomization();
    // Over the rolling ground of the level, so that it can be seen.
    const LevelDefinition* level = sampleLevel(levelId);
    const auto ground = [&](float x) { return level ? level->getTerrainHeight(x, {}) : 0; };
    // Goes on for a second past the finish, so there are still frames when the ghost arrives. A
    // ghost of 20 seconds gets about 105 frames and ends some 16 metres beyond its 400.
    for (float time = 0; time < seconds + 1; time += kFrameInterval) {
        ReplayFrame& frame = *ghost.mutable_framedata()->add_frames();
        frame.set_timestamp(time);
        BodyTransform& chassis = *frame.mutable_transform()->add_bodytransforms();
        const float x = distance * time / seconds;
        chassis.set_bodyid("chassis");
        // The two heights are 1 metre apart, so their difference is the slope itself. A rise of
        // 0.1 gives an angle of 0.0997 radians, stored as 9 because trunc drops the rest.
        chassis.set_angle(std::trunc(std::atan(ground(x + 0.5f) - ground(x - 0.5f)) * kHundredths));
        chassis.mutable_position()->set_x(std::trunc(x * kHundredths));
        // On ground 2 metres high the chassis is at 2.8, stored as 280.
        chassis.mutable_position()->set_y(std::trunc((ground(x) + kChassisHeight) * kHundredths));
    }
    return ghost;
}

std::shared_ptr<WCRace> sampleOpponents(const std::string& levelId)
{
    auto race = std::make_shared<WCRace>();
    *race->add_replays() = sampleGhost("Ada", levelId, 20, 400);
    *race->add_replays() = sampleGhost("Maximiliana Wheelwright", levelId, 30, 400);
    *race->add_replays() = sampleGhost("Cyd", levelId, 40, 400);
    // Four values for three opponents, as the player takes a place too. A rank of 4.5 gives 5.1,
    // 4.8, 4.5 and 4.2.
    for (const float change : {0.6f, 0.3f, 0.0f, -0.3f})
        race->add_racefinishwcranks(PlayerInfo::instance->getWcRank() + change);
    return race;
}

// Leaves the player's best unset, so the challenge is one not yet tried. The vehicle status is
// that of the jeep, which the ghost drives as well.
std::shared_ptr<Challenge> sampleChallenge(const std::string& levelId)
{
    auto challenge = std::make_shared<Challenge>();
    challenge->set_challengeid("sample");
    challenge->set_totalwins(12);
    challenge->set_totallosses(7);
    *challenge->mutable_challengerreplay() = sampleGhost("Ada", levelId, 20, 400);
    *challenge->mutable_vehiclestatus() = *PlayerInfo::instance->getVehicleStatus("jeep");
    return challenge;
}

std::shared_ptr<RaceInfo> sampleCupRace(int racesDone)
{
    RaceEventManager& cups = *RaceEventManager::getInstance();
    const std::string& cupId = cups.getDefinitions().front()->id;
    const std::shared_ptr<RaceEventStatus> status = cups.enterRaceEvent(cupId);
    // Fills new entries with 1 and cuts off surplus ones: 3 makes {1, 1, 1} and 0 empties the
    // list, even if the cup was entered before. Done before the race is made from the status.
    status->mutable_finishpositions()->Resize(racesDone, 1);
    auto cup = std::make_shared<Cup>();
    cup->set_cupid(cupId);

    std::shared_ptr<RaceInfo> race = RaceInfo::createEventRace(status, cup);
    // The opponents can only be made now, since the race decides which level it is on.
    race->wcReplaysReady(sampleOpponents(race->getLevelId()), 0, RequestStatus::Ok);
    return race;
}

// Cup and challenge races come complete from their own functions, the next three modes fetch their
// ghosts, and the last three break out of the switch to share the opponents at the end. A new mode
// needs a case here, because `race` is still null without one.
std::shared_ptr<RaceInfo> sampleRace(GameMode mode)
{
    const WorldDefinition* world = WorldManager::getInstance()->getDefinitionByLevelId(kSampleTrack);
    std::shared_ptr<RaceInfo> race;
    switch (mode) {
    case GameMode::Default:
        return sampleCupRace(0);
    case GameMode::Challenge:
        return RaceInfo::createChallengeRace(sampleChallenge(kSampleTrack));
    case GameMode::Distance:
        // The world was looked up by kSampleTrack, so this level has to belong to the same world.
        race = RaceInfo::createSinglePlayerDistanceRace(world, sampleLevel(kSampleDesert));
        race->fetchSinglePlayerDistanceGhosts(race->getVehicleId());
        return race;
    case GameMode::TimeTrial:
        race = RaceInfo::createTimeTrial(world, sampleLevel(kSampleTrack));
        race->fetchTimeTrialGhosts(race->getVehicleId());
        return race;
    case GameMode::TutorialRace:
        race = RaceInfo::createTutorialRace(sampleLevel("tutorial"));
        race->fetchTutorialRaceGhosts({});
        return race;
    case GameMode::Qualify:
        race = RaceInfo::createSingleRace(kSampleTrack, sampleLevel(kSampleTrack), mode, nullptr);
        break;
    case GameMode::Tournament:
        race = RaceInfo::createTournament(kSampleTrack, "sample", sampleLevel(kSampleTrack), 0);
        break;
    case GameMode::DivisionRace:
        race = RaceInfo::createRace(world, sampleLevel(kSampleTrack), nullptr);
        break;
    }
    race->divisionReplaysReady(opponentList(kSampleTrack));
    return race;
}

GameContentLayer* pushRace(std::shared_ptr<RaceInfo> race)
{
    // Must be set before the push: GameScene::create is given no race, so the scene has to find it
    // here.
    PlayerInfo::instance->currentRace = std::move(race);
    TransitionManager::getInstance()->pushScene(GameScene::create, TransitionType::None);
    return GameContentLayer::mInstance;
}

void startRun(GameContentLayer& layer)
{
    GameUiLayer& hud = *layer.getGameUiLayer();
    if (RaceIntroLayer* intro = hud.getRaceIntro()) {
        // One skip for each ghost, so three opponents take three calls before the countdown can be
        // entered. A race without an intro goes straight to the timer.
        for (std::size_t i = 0; i < layer.getRaceInfo()->getGhosts().size(); ++i)
            intro->skipAnimations();
        intro->enterCountdownState();
    }
    layer.skipStartTimer();
    hud.controlButtonDown(ButtonType::Gas);
    // The update has to fall between press and release, or the gas would be up again before the
    // layer had seen it.
    layer.update(0);
    hud.controlButtonUp(ButtonType::Gas);
}

void endRun(GameContentLayer& layer, FinishingStatus status)
{
    if (status == FinishingStatus::Finished)
        layer.getPlayerCar()->finish();
    else
        layer.getPlayerCar()->killDriver(status == FinishingStatus::DriverEjected);
    layer.update(0);
}
