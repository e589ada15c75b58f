#pragma once

// A race, from its intro to its results.
//
//   RaceInfo           what is raced, and against which ghosts; made by the menus and held by the career
//   GameScene          one attempt at it: a GameContentLayer under a GameUiLayer. A restart builds a new scene
//   GameContentLayer   owns the physics, the level, the car and the ghosts, and steps through the GameStates;
//                      its definitions are split by stage in flow/
//   GameUiLayer, hud/  controls, meters, the pause menu; it hosts intro/ and results/
//   ReplayManager      records runs, keeps and uploads the bests, and fetches ghosts; the last two are in replays/
//   view/, tricks/     cameras, name tags and screenshots; bonuses for air time, wheelies and flips

#include "content/GameEnums.h"
#include "core/KREvent.h"
#include "platform/Lumentrack.h"
#include "race/RaceStatusTracker.h"
#include "race/replays/ReplayTypes.h"
#include "race/view/RaceCamera.h"
#include "race/view/RaceFloaters.h"
#include "vehicles/PlayerCar.h"
#include "world/GameContentNode.h"
#include "world/RaceLayer.h"

class b2World;
class Box2DDebugDraw;
class GameUiLayer;
class GhostCar;
class Level;
class LevelBlock;
class LevelBlockManager;
class LevelDefinition;
class ParallaxManager;
class PhysicsSimulation;
class RaceInfo;
class ScreenshotNode;
struct b2Vec2;
struct VehicleDefinition;

class GameContentLayer : public RaceLayer {
public:
    // The race being played, or null.
    static inline GameContentLayer* mInstance = nullptr;

    // Null when the race has no level or no vehicle.
    static GameContentLayer* create(std::shared_ptr<RaceInfo> race);
    GameContentLayer();
    ~GameContentLayer() override;
    bool init(std::shared_ptr<RaceInfo> race);
    void setGameUiLayer(GameUiLayer* layer);
    void postInit();

    void onEnterTransitionFinished() override;
    void onExitTransitionStart() override;
    void onExit() override;
    void update(float dt) override;
    // Before each physics step.
    void simulate(float dt) override;
    void tick(float /*dt*/) {}

    // The race
    const std::shared_ptr<RaceInfo>& getRaceInfo() const { return raceInfo; }
    const std::string& getLevelId() const override;
    const std::string& getSessionId() const;
    LevelDefinition* getLevelDefinition() const override;
    VehicleDefinition* getVehicleDefinition() const override;
    GameMode getGameMode() const override;
    bool isDistanceLevel() const;
    const std::shared_ptr<TournamentStatus>& getTournamentStatus() const { return tournamentStatus; }
    // As analytics name it.
    std::string getGameModeString() const;
    void setSharedParameters(Lumentrack::LogEvent& event) const;

    // Its parts
    PhysicsSimulation* getSimulation() const override { return simulation.get(); }
    b2World* getWorld() const { return world; }
    GameContentNode* getContentNode() const override { return contentNode; }
    // Null while the layer is being set up, and once the HUD is gone.
    GameUiLayer* getGameUiLayer() const { return hud; }
    RaceHud* getHud() const override;
    PlayerCar* getPlayerCar() const override { return car.get(); }
    bool hasPlayerCar() const override { return car != nullptr; }
    Level* getLevel() const override { return level.get(); }
    LevelBlockManager* getLevelBlockManager() const override { return blockManager.get(); }
    const std::vector<std::unique_ptr<GhostCar>>& getGhosts() const { return ghosts; }
    RaceStatusTracker& getStatusTracker() { return statusTracker; }
    RaceFloaters& getFloaters() { return floaters; }
    ScreenshotNode* getScreenshotNode() const { return screenshotNode; }
    void addContent(engine::Node* node, int zOrder) override;

    // Its progress. Seconds and metres.
    GameState getGameState() const override { return state; }
    // The run has ended, or the race has been left.
    bool isRunOver() const { return state >= GameState::GameOver; }
    float getRaceTime() const override { return raceTime; }
    float getDrivingTime() const { return drivingTime; }
    float getRubberbandOffset() const { return rubberbandOffset; }
    // -1 unless the run reached the finish.
    float getRaceFinishTime() const override;
    FinishingStatus getRaceFinishStatus() const;
    float getRaceDistance() const override { return static_cast<float>(raceDistance); }
    float getDistanceHighscore() const { return distanceHighscore; }
    const std::shared_ptr<Replay>& getRaceReplay() const { return raceReplay; }
    float getPlayerCarX() const override;
    // Null, and a height of 0, beyond the terrain that has been streamed in.
    LevelBlock* getLevelBlock(float x) const override;
    float getTerrainHeight(float x) const override;
    float getCoinMargin() const override { return RaceCamera::getRestMargin(); }
    // Where the level's coin sack lies.
    float getDistanceTarget() const override { return distanceTarget; }
    void setDistanceTarget(float x) override { distanceTarget = x; }
    void distanceTargetCollected(float distance) override { onDistanceTargetCollected(distance); }
    bool allowDailyTokenSpawn() const override;
    void countCollectedCoins(int amount) override;
    void countCollectedToken() override;

    // Control
    void startCountdown();
    void skipStartTimer();
    void skipGameEnd();
    // Pauses nest.
    void setPaused(bool pause);
    bool isRacePaused() const override { return pauseCount > 0; }
    void setTimeScale(float scale) { timeScale = scale; }
    float getTimeScale() const override { return timeScale; }
    // Throws the driver out, which ends the run.
    void eject();
    // Follows the first ghost instead of driving, until the race restarts.
    void watchReplay();
    bool isWatchingReplay() const override { return watchingReplay; }
    void playerProfileChanged() { floaters.resetFloaters(); }

    // Ghosts
    void showGhost(int index);
    void wcRaceReplaysReady(const ReplayList& replays);
    void replayReady(std::shared_ptr<Replay> replay);
    void replaysReady(const ReplayList& replays);

    // The end of a run
    void handleCaptureComplete();
    // Credits the run to the career, at most once.
    void saveData();
    // Stores a distance run that was left unfinished.
    void finalizeCaptureAndSave(float wcRank, FinishingStatus status);
    void fadeOutUI(float delay);

    // Leaving
    void restartRace(bool exitRace, bool reloadContent, bool randomLevel);
    void nextEventRace(bool reloadContent, bool backToGarage);
    // The caller leaves the scene.
    void abortRace();
    // Back to the main menu, giving up the cup if there is one.
    void abortRaceEvent();
    // Counts a cup race as lost.
    void abortRankedRace();
    // After the results.
    void leaveToMainMenu();
    // Tells the missions, once, that the race is over.
    void leaveMissions();

    // The view
    engine::Camera* getGameplayCamera() const override { return camera.getGameplayCamera(); }
    engine::Camera* getBackgroundCamera() const { return camera.getBackgroundCamera(); }
    engine::Vec2 getCameraCenter() const override;
    void zoomCamera(float amount) { camera.zoomBy(amount); }
    void panCamera(engine::Vec2 amount) { camera.panBy(amount); }
    engine::Vec2 worldToScreen(const b2Vec2& point) const;
    b2Vec2 screenToWorld(engine::Vec2 point) const;
    // The picture of the share card.
    void takeScreenshot();
    // The whole screen, into "screenshot.png" in the writable folder.
    void saveCleanScreenshot();
    void toggleDebugDraw();
    void refreshDebugDraw();

private:
    static constexpr int kScreenshotSide = 512; // pixels

    VehicleDefinition* selectVehicle() const;
    void buildWorld(VehicleDefinition& vehicle);
    void buildBackground();
    void startRecording();
    void playMusicFor(GameState newState);
    void enterState(GameState newState);

    void advanceRace(float dt);
    void advanceClock(float dt);
    bool isReplayOver() const;
    void updateCarControls();
    void updateUI(engine::Vec2 target, float dt);
    void updateDistanceTexts(float x);
    void updateLap(float x);
    void updateStart(float dt);
    void handleTutorialEvents();

    void checkRaceInfoReplays();
    void fetchMissingGhosts();
    void registerReplayListener();
    void abortCupSoon();
    void abortInterruptedCup();
    std::unique_ptr<GhostCar> createGhost(std::shared_ptr<Replay> replay, float playbackScale);
    void startAgainstGhosts();
    void stepGhosts(float dt);
    float calculateRubberbandOffset(float /*dt*/) const { return 0; }

    void handleGameEnd(float dt);
    void endRun();
    void stopAtFinishLine();
    void describeRun(FinishingStatus status);
    void celebrateFinish(int position);
    void updateRank(int position, bool didNotFinish);
    void updateLocalChallengeResult();
    void storeRun();
    void reportRun(float bestDistance, float bestTime);
    bool isOwnDistanceRun() const;

    void closeRace();
    void stopRace();
    void freezeWorld();
    void reloadRaceContent();
    void reloadAllContent();
    void reloadVehicles();

    engine::Vec2 getCameraTarget() const;
    void updateCamera(engine::Vec2 target, float dt);
    void moveView(engine::Vec3 position);

    std::shared_ptr<RaceInfo> raceInfo;
    std::shared_ptr<TournamentStatus> tournamentStatus;
    GameState state{};

    GameContentNode* contentNode = nullptr;
    engine::Weak<GameUiLayer> hud;
    std::unique_ptr<Box2DDebugDraw> debugDraw;
    std::unique_ptr<PhysicsSimulation> simulation;
    b2World* world = nullptr;
    std::unique_ptr<PlayerCar> car;
    std::unique_ptr<Level> level;
    std::unique_ptr<LevelBlockManager> blockManager;
    ParallaxManager* background = nullptr;
    engine::ShapeNode* debugDrawNode = nullptr;
    DebugDrawMode debugDrawMode = DebugDrawMode::Off;
    ScreenshotNode* screenshotNode = nullptr;

    RaceCamera camera;
    RaceFloaters floaters{*this};
    RaceStatusTracker statusTracker;
    std::shared_ptr<Replay> raceReplay;
    std::unique_ptr<GhostCar> singleGhost;
    std::vector<std::unique_ptr<GhostCar>> ghosts;

    float raceTime = 0;    // goes on after the run has ended
    float drivingTime = 0; // the run's own time
    float endTimer = 0;
    float countdown = 0;
    float rubberbandOffset = 0;
    float timeScale = 1;
    int pauseCount = 0;
    int raceDistance = 0;
    float distanceHighscore = 0;
    float distanceTarget = 0;
    int lastLap = -1;
    int lastShownPosition = 0;
    bool newRecordShown = false;
    bool tournamentNewBest = false;
    bool watchingReplay = false;
    bool runCredited = false;
    bool missionsWatching = false;

    KRCompositeDisposable subscriptions;
    bool awaitingGhosts = false;
    bool awaitingConnection = false;
};
