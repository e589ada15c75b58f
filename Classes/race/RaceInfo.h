#pragma once

#include "content/GameEnums.h"
#include "core/KREvent.h"
#include "progress/RaceInfoData.h"
#include "race/replays/ReplayTypes.h"

#include <string>

class LevelDefinition;
struct LeagueDefinition;
struct RaceEventDefinition;
struct VehicleDefinition;

enum class RaceInfoState { Initial, Fetching, Ready, Failed, StoringLastReplay, CupOver };

// One race, before and while it is played. A screen makes one with the factory of its mode and hands it to the career
// as the current race; the garage has it fetch its ghosts, and the race layer waits for them.
class RaceInfo : public RaceInfoData {
public:
    using Owned = std::unique_ptr<RaceInfo>;
    static constexpr float kNoBest = -1;
    static constexpr int kCupRacers = 4;

    static Owned createSingleRace(const std::string& levelId, LevelDefinition* level, GameMode mode,
                                  std::shared_ptr<DivisionStatus> division);
    static Owned createTournament(const std::string& levelId, const std::string& sessionId, LevelDefinition* level,
                                  int raceIndex);
    // Null when the challenge has no challenger's replay or names an unknown level.
    static Owned createChallengeRace(std::shared_ptr<Challenge> challenge);
    static Owned createEventRace(std::shared_ptr<RaceEventStatus> status, std::shared_ptr<Cup> cup);
    static Owned createNextCupRace(const std::shared_ptr<RaceInfo>& previous);
    static Owned createSinglePlayerDistanceRace(const WorldDefinition* world, LevelDefinition* level);
    static Owned createTimeTrial(const WorldDefinition* world, LevelDefinition* level);
    // A division race.
    static Owned createRace(const WorldDefinition* world, LevelDefinition* level, LevelDefinition* avoided);
    static Owned createTutorialRace(LevelDefinition* level);

    RaceInfo();
    RaceInfo(const RaceInfo&) = delete;
    ~RaceInfo() override;

    // Takes fresh start values from the career.
    void reset();
    void setRandomLevelForVehicle(const std::string& vehicleId);

    // Each ends in stateChanged, which may fire before it returns.
    void fetchWcRaceGhosts(const std::string& vehicleId);
    void fetchSinglePlayerDistanceGhosts(const std::string& vehicleId);
    void fetchTimeTrialGhosts(const std::string& vehicleId);
    void fetchTutorialRaceGhosts(const std::vector<float>& timeFactors);
    void fetchTournamentRaceGhosts();
    void fetchDivisionRaceGhosts(const std::vector<float>& referenceValues, const std::vector<std::string>& replayIds);

    // The fetchers' answers.
    void wcCupsReady(std::shared_ptr<CupList> matched, std::shared_ptr<WCRace> firstRace, int id, RequestStatus status);
    void wcReplaysReady(std::shared_ptr<WCRace> race, int id, RequestStatus status);
    void tutorialReplaysReady(const std::shared_ptr<ReplayList>& replays);
    void divisionReplaysReady(const std::shared_ptr<ReplayList>& replays);
    void tournamentReplaysReady(const std::shared_ptr<ReplayList>& replays, int id, RequestStatus status);

    // After the last race of a cup, the cup itself is sent once all its runs are stored.
    void storeWcRaceReplay(const std::shared_ptr<Replay>& replay);
    void wcReplayStored(const std::string& replayId, int requestId, RequestStatus status);
    std::vector<std::string> getWcRaceReplayIds(int cupRaceIndex) const;
    // The player's rank after finishing there.
    float getWcRankWithFinishPosition(int position, bool didNotFinish) const;

    RaceInfoState getState() const { return state; }
    const ReplayList& getGhosts() const { return ghosts; }
    const std::string& getLevelId() const { return levelId; }
    LevelDefinition* getLevelDefinition() const { return level; }
    bool isDistanceLevel() const;
    // The challenger's vehicle in a challenge, else the selected one.
    VehicleDefinition* getVehicleDefinition() const;
    std::string getVehicleId() const;
    const std::shared_ptr<Challenge>& getChallenge() const { return challenge; }
    // -1 without a division.
    int getDivision() const;
    // Null outside cups.
    const RaceEventDefinition* getCupDefinition() const { return cupDefinition; }
    // These two are 0 outside cups.
    int getCupRacesDone() const;
    int getCupLength() const;

    KREvent<RaceInfoState> stateChanged;

    // Earned in this race.
    int trickCoins = 0;
    int collectedCoins = 0;
    int collectedTokens = 0; // mission tokens and chests
    int raceXp = 0;

    // As they were when the race began. The bests are metres on a distance level, else seconds.
    int coinsAtStart = 0;
    int starsAtStart = 0;
    float personalBest = kNoBest;
    float personalBestWithVehicle = kNoBest;
    float wcRankAtStart = -1;
    const LeagueDefinition* league = nullptr;

private:
    static constexpr int kNoRequest = -1;

    static Owned create(GameMode mode, const WorldDefinition* world, LevelDefinition* level,
                        const std::string& levelId = {});
    float recordOf(const std::shared_ptr<Replay>& best) const;
    void beginFetch();
    void endFetch(RaceInfoState outcome);
    void takePersonalBestGhosts(const std::string& vehicleId);
    std::vector<std::string> matchedReplayIds(int cupRaceIndex) const;
    void prefetchNextCupRace(const std::string& vehicleId) const;
    void takeCupRace(std::shared_ptr<WCRace> race);
    void createParticipants();
    void fakeReplaysIfNeeded();

    ReplayList ghosts;
    RaceInfoState state = RaceInfoState::Initial;
    int ghostRequestId = kNoRequest;

    std::string levelId;
    LevelDefinition* level = nullptr;
    LevelDefinition* avoidedLevel = nullptr;
    std::shared_ptr<Challenge> challenge;
    std::shared_ptr<DivisionStatus> divisionStatus;

    const RaceEventDefinition* cupDefinition = nullptr;
    int storeRequestId = kNoRequest;
    std::shared_ptr<WCRace> wcRace; // its ranks are changes, not new values
    std::shared_ptr<CupList> cups;  // with player matching: the opponents' cups
    std::shared_ptr<Cup> cup;       // the player's, as far as it is stored
    std::vector<float> cupFinishDeltas;
};
