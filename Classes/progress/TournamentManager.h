#pragma once

#include "content/RecordList.h"
#include "core/KREvent.h"
#include "engine/protobuf/MessageTypes.h"
#include "progress/TournamentDefinition.h"

class RaceInfoData;
class Team;
class TournamentStatus;

// Timed team competitions that the server runs: which there are, which the player has joined, and their points. A
// status whose tournament is not in the catalogue has no races.
class TournamentManager {
public:
    using Status = std::shared_ptr<TournamentStatus>;
    using StatusList = std::vector<Status>;

    static TournamentManager* getInstance();

    KREvent<> onListReady;
    KREvent<Status> onStatusUpdated;
    // The joined ones first.
    KREvent<StatusList> onAvailableTournaments;

    // The catalogue: the "tournaments" of a JSON text.
    void initTournaments(const std::string& text);
    const RecordList<TournamentDefinition>& getDefinitions() const { return definitions; }
    TournamentDefinition* getDefinition(const std::string& tournamentId) const;
    static bool isTournamentRace(const std::vector<LevelDefinition*>& levels, const LevelDefinition* level);
    // -1 for a vehicle without a limit.
    static int getMaxLevel(const TournamentDefinition* definition, const std::string& vehicleId);

    void refreshAvailableTournaments();
    void joinTournament(const std::string& tournamentId, float pValue);
    void refreshTournament(const std::string& sessionId);
    // Fetches the status of each tournament that the career has joined.
    void updateActiveTournaments();
    void availableTournamentsReceived(const StatusList& list);
    void joinedToTournament(const Status& status, int requestId, RequestStatus result);
    void updateStatus(const Status& status, int requestId, RequestStatus result);

    const StatusList& getAvailableTournaments() const { return available; }
    Status getActiveTournament(const std::string& sessionId) const;
    // The joined one, else the available one.
    Status getTournamentStatus(const std::string& tournamentId) const;
    static Status findTournament(const StatusList& list, const std::string& tournamentId);
    void endTournament(const std::string& tournamentId);

    // Standings (TournamentStandings.cpp)
    static Team* getTeam(const std::string& teamId, const Status& status);
    static int getTeamIndex(const std::string& teamId, const Status& status);
    static Team* getPlayerTeam(const std::string& playerId, const Status& status);
    static int getTotalPoints(const std::string& playerId, const Status& status);
    static int getTournamentPosition(const std::string& playerId, const Status& status);
    bool getRacePoints(int& points, const std::string& playerId, const Status& status, int raceIndex) const;
    bool getRacePosition(int& position, const std::string& playerId, const Status& status, int raceIndex) const;
    bool getRaceTime(float& time, const std::string& playerId, const Status& status, int raceIndex) const;
    static void setPoints(const Status& status, const std::string& playerId, const std::string& levelId, int points);
    // The place counts from 0.
    static int getTournamentPoints(int place, int participants);
    static int getLadderPoints(const std::string& playerId, const Status& status);
    void calculatePoints(const Status& status) const;

    // Attempts are kept in the career, and not saved here.
    int getRemainingAttempts(const std::string& tournamentId, int raceIndex) const;
    void consumeAttempt(const std::string& tournamentId, int raceIndex);
    int getRemainingAttempts(const std::shared_ptr<RaceInfoData>& race) const;
    void consumeAttempt(const std::shared_ptr<RaceInfoData>& race);
    int getRemainingAttemptsWithSessionId(const std::string& sessionId, int raceIndex) const;
    void consumeAttemptWithSessionId(const std::string& sessionId, int raceIndex);

    // Made-up statuses, for when the server has none (TournamentPlaceholders.cpp)
    Status createDummyStatus(const std::string& tournamentId) const;
    void generateDummyTournamentsHack();
    Status generateHack(const std::string& tournamentId) const;
    void updateHack(const std::string& tournamentId) const;

private:
    std::string levelIdOf(const Status& status, int raceIndex) const;
    int raceCountOf(const Status& status) const;
    void makeUpResults(const Status& status) const;

    RecordList<TournamentDefinition> definitions;
    StatusList available;
    StatusList joined;
    int outstandingRequests = 0;
    bool allReceived = false;
    bool availablePending = false;
};
