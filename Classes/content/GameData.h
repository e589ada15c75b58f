#pragma once

#include "content/GameEnums.h"
#include "content/RecordList.h"
#include "content/tuning/GameServerDefinition.h"
#include "content/tuning/LeagueDefinition.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class JsonParser;

// The game's global tunables, from json/gamedata.json. The server may override any of them at any time, so read them
// where they are used and keep no copies.
class GameData {
public:
    static GameData* getInstance();

    // A text from the server replaces only the keys that it holds. Leagues handed out earlier stay valid.
    void init(const std::string& text, bool fromServer);
    // Reads the asset file again. Leagues handed out earlier are gone.
    void reload();

    // Each gives null when there is no such league.
    LeagueDefinition* getLeagueByRank(int rank) const;
    LeagueDefinition* getNextLeague(int rank) const;
    LeagueDefinition* getMajorLeagueByRank(int rank) const;
    LeagueDefinition* getNextMajorLeague(int rank) const;
    std::vector<LeagueDefinition*> getMajorLeagueParts(int majorLeagueLevel) const;
    // 0 for a league that is not in the list.
    int getLeagueIndex(const LeagueDefinition* league) const;
    // -1 when there are no tiers.
    int getTierByRank(int rank) const;

    std::string analyticsGroup;
    GameMode firstStartGameMode = GameMode::DivisionRace;
    std::string firstStartLevel; // the level file of the tutorial

    // Defaults for levels, in metres.
    float defaultFirstCoinPosition = 0;
    float defaultCoinSpawnDistance = 0;
    float defaultCoinsPerSpawn = 3;
    float defaultBackwallDistance = 0;
    float defaultBackwallStartDistance = 0;
    float collectibleDeletingDistance = 0; // metres behind the car

    int coinsFromStar = 100;
    float fuelKillTime = 0;            // seconds
    float gameOverTime = 0;            // seconds from the end of a run to its results
    float startCountdown = 0;          // seconds
    std::vector<std::string> vehicles; // files below json/vehicles/, in catalogue order
    float raceLockTimeS = 0;
    int wcUnlockDistance = 500; // metres driven before cups open

    float ghostPositionZ = -0.4f;
    float ghostMinOpacity = 0;
    float ghostMaxOpacity = 0;
    float ghostFadeDistance = 1;
    bool fadeDeadGhosts = true;

    float airDragForce = 0;
    float airDragAngleForce = 0;    // the part that grows with the car's tilt
    float airDragStartRamp = 0;     // share of the full drag for each m/s above the start velocity
    float airDragStartVelocity = 0; // m/s
    bool boostEnabled = false;
    float boostFuelConsumption = 1; // factor
    float boostSpeedMultiplier = 1;

    std::vector<int> tournamentPoints; // by finishing place
    int tournamentTeamWinBonus = 0;
    std::vector<int> levelTierRanks; // the rank that opens each level tier
    RecordList<LeagueDefinition> leagues;
    engine::Vec2 playerCarSpawnOffset;
    int maxDailyMissions = 3;
    int maxDailyMissionRepicks = 1;
    float killCamZoom = 0; // added to the zoom
    float killCamGameSpeed = 1;
    bool boostInAir = false;
    std::vector<int> askRatingAfterCupReward; // cup chests between rating prompts
    float maxBlockExtraDistance = 50;         // metres that a block may grow to end on a gentle slope

    engine::Vec2 initialCameraPan; // a non-zero x starts the race paused
    float initialCameraZoom = 0;
    float cameraZoomScreenshot = 0.75f;
    float cameraZoomGameOver = 0.8f;
    float cameraZoomSpeed = 4;             // per second
    float cameraZoomFromVelocity = 0.025f; // per m/s
    float cameraDistance = 20;
    engine::Vec2 cameraSmoothing;   // per second
    float defaultCarScreenPos = 20; // a fraction of the screen's width
    float minVisibleRange = 20;     // metres
    float maxVisibleRange = 40;     // metres
    bool showMoreGhostsMode = false;

    bool useCupPlayerMatching = false;
    std::vector<float> rubberbandThresholds;
    std::vector<float> maxRubberbandOffset;
    std::vector<float> rubberbandVelocityFactors;
    engine::Color3 priceTextColor = engine::kBlack;
    engine::Color3 priceTextColorNotEnoughMoney = engine::kBlack;
    bool enableJsonReload = false; // restarting a race reads the content files again
    int forceDailySeed = -1;       // above 0, it replaces the day as the seed of daily levels

    std::vector<GameServerDefinition> gameServerProduction; // never empty
    std::vector<GameServerDefinition> gameServerProductionTest;
    std::vector<GameServerDefinition> gameServerDevelopment;

private:
    GameData();

    void readLevelDefaults(const JsonParser& parser);
    void readRaceRules(const JsonParser& parser);
    void readProgression(const JsonParser& parser);
    void readCamera(const JsonParser& parser);
    void readClientSettings(const JsonParser& parser);
};
