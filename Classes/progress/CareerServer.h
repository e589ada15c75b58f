#pragma once

#include "core/KREvent.h"
#include "progress/ServerCallbacks.h"

#include <string>
#include <vector>

class LeaderboardItemData;

// What the career's managers ask of the game server, and of the account whose friends a board shows. The client of the
// server fills in `instance` when it is made and empties it when it goes; its requests answer as it describes.
class CareerServer {
public:
    using Ids = std::vector<std::string>;

    static inline CareerServer* instance = nullptr;

    virtual ~CareerServer() = default;

    virtual bool isConnected() const = 0;
    // Fires on the game thread each time a connection is up.
    virtual KREvent<>& connectedEvent() = 0;
    // The players whose rows a board of friends asks for, the player aside.
    virtual Ids getFriendIds() const = 0;

    // Leaderboards
    virtual int requestLeaderboardByTime(const std::string& levelId, const std::string& playerId,
                                         const std::string& filter, const Ids& playerIds, LeaderboardCallback callback,
                                         int pageOffset) = 0;
    virtual int requestLeaderboardByDistance(const std::string& levelId, const std::string& playerId,
                                             const std::string& filter, const Ids& playerIds,
                                             LeaderboardCallback callback, int pageOffset) = 0;
    virtual int requestLeaderboardByPoints(const std::string& playerId, const std::string& filter, const Ids& playerIds,
                                           LeaderboardCallback callback, int pageOffset) = 0;
    virtual int requestLeaderboardStandingsByTime(const std::string& levelId, const std::string& playerId,
                                                  const std::string& filter, const Ids& playerIds,
                                                  StandingsCallback callback) = 0;
    virtual int requestLeaderboardStandingsByDistance(const std::string& levelId, const std::string& playerId,
                                                      const std::string& filter, const Ids& playerIds,
                                                      StandingsCallback callback) = 0;
    virtual int requestLeaderboardStandingsByPoints(const std::string& playerId, const std::string& filter,
                                                    const Ids& playerIds, StandingsCallback callback) = 0;
    virtual void storeBestPoints(const LeaderboardItemData& item) = 0;

    // Divisions
    virtual int refreshTimeDivision(const std::string& levelId, float reference, int divisionNumber,
                                    DivisionStatusCallback callback) = 0;
    virtual int refreshDistanceDivision(const std::string& levelId, float reference, int divisionNumber,
                                        DivisionStatusCallback callback) = 0;

    // Tournaments
    virtual int getAvailableTournaments(AvailableTournamentsCallback callback) = 0;
    virtual int enterTournament(const std::string& tournamentId, float pValue, TournamentStatusCallback callback) = 0;
    virtual int getTournamentStatus(const std::string& sessionId, TournamentStatusCallback callback) = 0;
};
