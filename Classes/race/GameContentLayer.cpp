// Setting a race up and taking it down, and what others ask about it. The rest is in flow/.

#include "race/GameContentLayer.h"

#include "content/GameData.h"
#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "core/AssetQuality.h"
#include "core/Utils.h"
#include "core/audio/AudioManager.h"
#include "engine/Display.h"
#include "engine/physics/Box2DMath.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "progress/TournamentManager.h"
#include "progress/missions/MissionManager.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "race/ReplayManager.h"
#include "race/TrickManager.h"
#include "race/view/ScreenshotNode.h"
#include "vehicles/GhostCar.h"
#include "vehicles/PlayerCar.h"
#include "world/CameraMasks.h"
#include "world/Level.h"
#include "world/LevelBlockManager.h"
#include "world/objects/Floater.h"
#include "world/physics/Box2DDebugDraw.h"
#include "world/physics/PhysicsSimulation.h"
#include "world/scenery/ParallaxManager.h"
#include "world/scenery/Rain.h"

using namespace engine;

namespace {

constexpr float kTrackerInterval = 1;    // seconds
constexpr float kRecordInterval = 0.2f;  // seconds
constexpr float kDebugLineWidth = 0.04f; // metres
// Orders among contentNode's children. The background goes in at 0, the rain comes after it and
// the debug shapes after the rain.
constexpr int kRainZ = 11;
constexpr int kDebugDrawZ = 12;

} // namespace

GameContentLayer* GameContentLayer::create(std::shared_ptr<RaceInfo> race)
{
    return makeAndInit<GameContentLayer>(std::move(race));
}

// Defined here and not in the header, where Level, GhostCar and other types held by unique_ptr are
// only declared.
GameContentLayer::GameContentLayer() = default;

GameContentLayer::~GameContentLayer()
{
    // Missions and event handlers are let go first, while the parts they may ask about still
    // exist.
    leaveMissions();
    subscriptions.dispose();
    // A restart builds the next layer before this one goes.
    if (mInstance == this)
        mInstance = nullptr;

    // Whatever has a body must be gone before the physics world is.
    {
        const ReleaseScope scope;
        level.reset();
        blockManager.reset();
        singleGhost.reset();
        ghosts.clear();
        car.reset();
        // Null when init gave up before buildWorld, for instance because there was no vehicle.
        if (contentNode)
            contentNode->removeAllChildren();
    }
    // The scope above has closed by now, so whatever it releases goes while the world still
    // exists. debugDraw, which the world points to, is a member and outlives this line.
    simulation.reset();
}

bool GameContentLayer::init(std::shared_ptr<RaceInfo> race)
{
    raceInfo = std::move(race);
    VehicleDefinition* vehicle = raceInfo && raceInfo->getLevelDefinition() ? selectVehicle() : nullptr;
    if (vehicle)
        car = PlayerCar::create(vehicle);
    // Checked before mInstance changes, so a race that cannot be built leaves the running one in
    // place.
    if (!car)
        return false;
    // On a restart the old layer is destroyed only later. If it left the missions then, it would
    // end them for the race that has just begun.
    if (mInstance)
        mInstance->leaveMissions();
    mInstance = this;
    raceInfo->coinsAtStart = PlayerInfo::instance->getCoins();
    if (getGameMode() == GameMode::Tournament)
        tournamentStatus = TournamentManager::getInstance()->getActiveTournament(getSessionId());

    // The order matters. The background hangs in contentNode and starts at the camera's position,
    // and the recording asks the loaded car for its performance value. The missions come last,
    // when level and vehicle can be asked for.
    buildWorld(*vehicle);
    buildBackground();
    startRecording();
    MissionManager::getInstance()->onEnteringRaceScene(this);
    // Notes that the missions were told of this race and so must also be told of its end.
    missionsWatching = true;

    const GameData& data = *GameData::getInstance();
    panCamera(data.initialCameraPan);
    // Only a sideways pan starts the race paused; a purely vertical one does not. Pauses nest, so
    // this one needs its own release.
    if (data.initialCameraPan.x != 0)
        setPaused(true);
    zoomCamera(data.initialCameraZoom);
    simulation->initSyncNodes();

    screenshotNode = ScreenshotNode::create(kScreenshotSide, kScreenshotSide);
    addChild(screenshotNode);
    scheduleUpdate();
    setSharedParameters(*Lumentrack::getInstance()->logEvent("race_started"));
    // Added before the first enterState, so that the opening state already chooses its music.
    gameStateChanged.addHandler([this](GameState newState) { playMusicFor(newState); });
    enterState(getGameMode() == GameMode::Distance ? GameState::Starting : GameState::Intro);
    return true;
}

// A challenge is driven with the challenger's vehicle, which then stays selected.
VehicleDefinition* GameContentLayer::selectVehicle() const
{
    VehicleDefinition* vehicle = raceInfo->getVehicleDefinition();
    if (vehicle && getGameMode() == GameMode::Challenge) {
        const auto& all = VehicleManager::getInstance()->getDefinitions();
        // The selection is stored as a position in the definitions: the third vehicle gives 2.
        PlayerInfo::instance->selectedCar = static_cast<int>(std::ranges::find(all, vehicle) - all.begin());
    }
    return vehicle;
}

void GameContentLayer::buildWorld(VehicleDefinition& vehicle)
{
    contentNode = GameContentNode::create();
    contentNode->setCameraMask(kWorldCameraMask);
    addChild(contentNode);
    simulation = std::make_unique<PhysicsSimulation>(toB2(getLevelDefinition()->gravity), this);
    // Borrowed from the simulation, and valid only as long as that is.
    world = simulation->getWorld();
    statusTracker.init(this, kTrackerInterval);
    camera.init(*this, *GameData::getInstance());

    // The level is handed the car before the car is loaded, so at this point it can keep the
    // pointer but not count on a body.
    level = std::make_unique<Level>(this, getLevelDefinition(), car.get(), Utils::getDay());
    blockManager = LevelBlockManager::create(level.get(), contentNode, this);
    const std::shared_ptr<Challenge>& challenge = raceInfo->getChallenge();
    // A challenge brings the vehicle status sent with it; in other races the car gets null here.
    car->load(this, simulation.get(), world, contentNode, &vehicle, true,
              challenge ? &challenge->vehiclestatus() : nullptr);
    // Has to follow the load, which gives the car its place in the world.
    camera.startAt(toVec2(car->getPhysicsPosition(false)));

    debugDrawNode = ShapeNode::create();
    debugDrawNode->setLineWidth(kDebugLineWidth);
    addContent(debugDrawNode, kDebugDrawZ);
    debugDraw = std::make_unique<Box2DDebugDraw>(debugDrawNode, 1.0f);
    debugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    // Box2D keeps this plain pointer and does not own it, so debugDraw must outlive the world.
    world->SetDebugDraw(debugDraw.get());
}

void GameContentLayer::buildBackground()
{
    background = ParallaxManager::create(visibleSize(), getLevelDefinition()->getGfxDefinition()->backgroundLayers);
    background->setScale(kWorldUnitsPerPoint);
    // The background is a child of contentNode but has a mask of its own, so that it can be drawn
    // by another camera than the world.
    background->setCameraMask(kBackgroundCameraMask);
    background->setLastPosition(getCameraCenter());
    addContent(background, 0);
    // The lowest asset quality goes without rain.
    if (currentAssetQuality > 0)
        addContent(Rain::create(this), kRainZ);
}

void GameContentLayer::startRecording()
{
    raceReplay = ReplayManager::getInstance()->initRecording(car->getVehicleId(), getLevelId(), kRecordInterval);
    raceReplay->set_pvalue(car->getPerformanceValue());
    raceReplay->set_leveltype(static_cast<int>(getLevelDefinition()->levelType));
    // The tournament test comes first, so a tournament on a distance level leaves
    // distanceHighscore at 0. Otherwise the highscore is the one for this level with this vehicle.
    if (getGameMode() == GameMode::Tournament)
        raceReplay->set_sessionid(getSessionId());
    else if (isDistanceLevel())
        distanceHighscore = PlayerInfo::instance->getDistanceHighscore(getLevelId(), car->getVehicleId());
}

// Call it after init, which makes the car, and with a real layer, since tournaments and distance
// levels use the HUD at once.
void GameContentLayer::setGameUiLayer(GameUiLayer* layer)
{
    hud = layer;
    car->setGameUiLayer(layer);
    TrickManager::getInstance()->setGameUiLayer(layer);
    if (getGameMode() == GameMode::Tournament) {
        const int attempts = TournamentManager::getInstance()->getRemainingAttempts(raceInfo);
        // With 2 attempts remaining the text is "Attempts: 2"; with 0 it is "Final attempt!".
        hud->updateInfoText(attempts != 0 ? Utils::makeString("Attempts: %d", attempts) : "Final attempt!");
    } else if (isDistanceLevel()) {
        hud->showDistanceStart();
    }
}

void GameContentLayer::postInit()
{
    update(0);
    car->postInit();
    AudioManager::getInstance()->clearCooldowns();
}

// The state is stored before the event goes out, so handlers that ask for it see the new one.
// Entering the current state again raises the event again.
void GameContentLayer::enterState(GameState newState)
{
    state = newState;
    gameStateChanged(newState);
}

void GameContentLayer::playMusicFor(GameState newState)
{
    // A position is passed only once the car has finished; until then it is -1.
    const int position = car->isFinished() ? statusTracker.getRaceFinishPosition() : -1;
    std::string track;
    // When the level has no track for the state, the current music is left alone.
    if (getLevelDefinition()->getGfxDefinition()->getMusic(track, getGameMode(), newState, position))
        AudioManager::getInstance()->setMusicTrack(track);
}

void GameContentLayer::addContent(Node* node, int zOrder)
{
    contentNode->addChild(node, zOrder);
}

// This getter and those below it, down to isDistanceLevel, read raceInfo without a check. They may
// be used only after init, which refuses a missing race.
const std::string& GameContentLayer::getLevelId() const
{
    return raceInfo->getLevelId();
}

const std::string& GameContentLayer::getSessionId() const
{
    return raceInfo->getSessionId();
}

LevelDefinition* GameContentLayer::getLevelDefinition() const
{
    return raceInfo->getLevelDefinition();
}

VehicleDefinition* GameContentLayer::getVehicleDefinition() const
{
    return raceInfo->getVehicleDefinition();
}

GameMode GameContentLayer::getGameMode() const
{
    return raceInfo->getGameMode();
}

bool GameContentLayer::isDistanceLevel() const
{
    return raceInfo->isDistanceLevel();
}

std::string GameContentLayer::getGameModeString() const
{
    // The level is tested before the mode, so a challenge on a distance level counts as
    // "distance". Tournaments and ordinary races on other levels both end up as "race".
    if (isDistanceLevel())
        return "distance";
    if (getGameMode() == GameMode::TimeTrial)
        return "time_trial";
    return getGameMode() == GameMode::Challenge ? "challenge" : "race";
}

// Reads the level and the car unchecked, so it belongs after init. Events outside a cup carry no
// "race_event" at all.
void GameContentLayer::setSharedParameters(Lumentrack::LogEvent& event) const
{
    event.set("level", getLevelDefinition()->getId());
    event.set("vehicle", car->getVehicleId());
    event.set("type", getGameModeString());
    if (const RaceEventDefinition* cup = raceInfo->getCupDefinition())
        event.set("race_event", cup->id);
}

float GameContentLayer::getRaceFinishTime() const
{
    // A recorded time alone is not enough; the replay must also have reached the finish.
    return raceReplay && raceReplay->has_time() && reachedFinish(*raceReplay) ? raceReplay->time() : -1;
}

FinishingStatus GameContentLayer::getRaceFinishStatus() const
{
    return raceReplay ? finishingStatusOf(*raceReplay) : FinishingStatus::DriverDead;
}

float GameContentLayer::getPlayerCarX() const
{
    // The car may exist before its chassis does, so both are checked. The result 0 can therefore
    // also mean that there is no position yet.
    const b2Body* chassis = car ? car->getChassis() : nullptr;
    return chassis ? chassis->GetPosition().x : 0;
}

LevelBlock* GameContentLayer::getLevelBlock(float x) const
{
    // The level is built before the block manager, and the destructor drops the manager before the
    // car, so calls in between get null.
    return blockManager ? blockManager->getBlockAt(x) : nullptr;
}

float GameContentLayer::getTerrainHeight(float x) const
{
    const LevelBlock* block = getLevelBlock(x);
    // A height of 0 can also be real terrain; ask getLevelBlock to tell the two apart.
    return block ? block->getHeightAt(x) : 0;
}

// Defined here because turning the layer into a RaceHud needs the full GameUiLayer type, which the
// header only declares.
RaceHud* GameContentLayer::getHud() const
{
    return getGameUiLayer();
}

// Adds to the race's own tally; the player's balance is not touched here.
void GameContentLayer::countCollectedCoins(int amount)
{
    raceInfo->collectedCoins += amount;
}

void GameContentLayer::countCollectedToken()
{
    ++raceInfo->collectedTokens;
}

bool GameContentLayer::allowDailyTokenSpawn() const
{
    if (getGameMode() != GameMode::Default ||
        RewardManager::getInstance()->getDailyToolboxState() != ToolboxState::Collecting)
        return false;
    // Tokens stop once a ghost that finished is level on time. With such a ghost at 30 seconds
    // they are allowed at 29.9 and refused from 30 on. Ghosts that never finished do not count,
    // and without ghosts the answer is true.
    return std::ranges::none_of(ghosts, [this](const auto& ghost) {
        return reachedFinish(*ghost->getReplayData()) && ghost->getTime() <= drivingTime;
    });
}
