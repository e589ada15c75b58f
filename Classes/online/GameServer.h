#pragma once

// Online services.
//
//   GameServer        the client of the game server: one connection, and a function for each request
//   KRAccountManager  the player's account, which the host keeps, and its friends
//   SyncManager       makes the career follow the account from one device to another
//   ShareManager      the links that open the game, and those that it shares

#include "core/KREvent.h"
#include "online/ServerConnection.h"
#include "progress/CareerServer.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

class KRMessage;
class VehicleStatus;
enum class LevelType;

// Is used on the game thread, where its events fire and its callbacks run.
//
// A request returns its id, and its callback runs once: with the reply, or with RequestStatus::NoReply when the
// connection ends first. While offline the callback runs inside the call, and the id is kNotSent. Ids start anew with
// each connection, so forget one as soon as its callback has run; until then no other request has it.
class GameServer : public CareerServer {
public:
    using RequestStatus = ::RequestStatus;
    using Messages = MessageKind;
    using Task = std::function<void()>;

    static constexpr int kNotSent = -1;
    static constexpr std::chrono::seconds kBackgroundWait{8};

    static GameServer* instance;

    // Replaces the game data's server list by "HOST:PORT"; "none" makes every connect fail. False for any other text.
    static bool overrideServer(const std::string& address);

    explicit GameServer(std::chrono::milliseconds backgroundWait = kBackgroundWait);
    ~GameServer() override;

    KREvent<> onConnected;
    KREvent<> onDisconnected;
    KREvent<> onConnectFailed;
    KREvent<int, std::string> onHandshake;

    // True while the connection stands and no background stop is pending. Only the connection writes it.
    std::atomic<bool> connected = false;

    // What the career's managers ask for.
    bool isConnected() const override { return connected; }
    KREvent<>& connectedEvent() override { return onConnected; }
    Ids getFriendIds() const override;

    // Keeps a connection that is waiting out sendAllAndStop(); otherwise opens a new one to the next server.
    void connect(Task callback);
    // Closes the connection, without an event, and fails every pending request. After sendAllAndStop() it first lets
    // the queue go out.
    void stop();
    // For the background: sends what is queued and closes, without an event, unless connect() comes soon enough.
    void sendAllAndStop();

    // Whether a connect or a request still waits for the server. Once it is false, their results have been posted.
    bool isBusy() const;
    // Its callback will not run.
    void cancelRequest(int id);

    // Posted tasks wait while the game is in the background, but the result of storing the career must not. It is first
    // offered to this function, on any thread, which either runs it and returns true, or returns false to have it
    // posted. connect() and stop() wait for that thread, so they must not be called under a lock that it takes.
    void setBackgroundDelivery(std::function<bool(const Task&)> delivery);

    // The game and the career
    int getGameParameters(GameParametersCallback callback);
    int requestFlag(FlagCallback callback);
    void incrementKey(const std::string& key);
    // The callback gets a career only when the server keeps a newer one.
    int storeGameStatus(const std::shared_ptr<GameStatus>& gameStatus, GameStatusCallback callback);
    int requestGameStatus(const std::string& playerId, GameStatusCallback callback);

    // Runs and ghosts
    int storeReplay(const std::shared_ptr<Replay>& replay, bool distanceLevel, StoreReplayCallback callback,
                    Messages type = Messages::StoreReplay);
    int storeTimeTrialReplay(const std::shared_ptr<Replay>& replay, bool distanceLevel, StoreReplayCallback callback);
    void requestReplay(const std::string& levelId, ReplayCallback callback);
    int requestReplays(const std::string& levelId, const std::string& sessionId, ReplaysCallback callback);
    int requestReplaysByTime(const std::string& levelId, const std::vector<float>& references,
                             ReplaysCallback callback);
    int requestReplaysByDistance(const std::string& levelId, const std::vector<float>& references,
                                 ReplaysCallback callback);
    int requestDivisionRaceReplays(const std::string& levelId, const std::vector<float>& references,
                                   const Ids& replayIds, Messages type, ReplaysCallback callback);

    // Cups
    int requestWcRaceReplays(const std::string& levelId, const std::string& vehicleId, float pValue,
                             const Ids& replayIds, LevelType levelType, WcRaceCallback callback);
    int requestCups(const std::string& cupId, const std::string& vehicleId, float pValue, CupsCallback callback);
    int createCup(const std::shared_ptr<Cup>& cup, CreateCupCallback callback);

    // Leaderboards
    int requestLeaderboardByTime(const std::string& levelId, const std::string& playerId, const std::string& filter,
                                 const Ids& playerIds, LeaderboardCallback callback, int pageOffset) override;
    int requestLeaderboardByDistance(const std::string& levelId, const std::string& playerId, const std::string& filter,
                                     const Ids& playerIds, LeaderboardCallback callback, int pageOffset) override;
    int requestLeaderboardByPoints(const std::string& playerId, const std::string& filter, const Ids& playerIds,
                                   LeaderboardCallback callback, int pageOffset) override;
    int requestLeaderboardStandingsByTime(const std::string& levelId, const std::string& playerId,
                                          const std::string& filter, const Ids& playerIds,
                                          StandingsCallback callback) override;
    int requestLeaderboardStandingsByDistance(const std::string& levelId, const std::string& playerId,
                                              const std::string& filter, const Ids& playerIds,
                                              StandingsCallback callback) override;
    int requestLeaderboardStandingsByPoints(const std::string& playerId, const std::string& filter,
                                            const Ids& playerIds, StandingsCallback callback) override;
    void storeBestPoints(const LeaderboardItemData& item) override;

    // Divisions
    int refreshTimeDivision(const std::string& levelId, float reference, int divisionNumber,
                            DivisionStatusCallback callback) override;
    int refreshDistanceDivision(const std::string& levelId, float reference, int divisionNumber,
                                DivisionStatusCallback callback) override;

    // Tournaments
    int getAvailableTournaments(AvailableTournamentsCallback callback) override;
    int enterTournament(const std::string& tournamentId, float pValue, TournamentStatusCallback callback) override;
    int getTournamentStatus(const std::string& sessionId, TournamentStatusCallback callback) override;

    // Challenges. Without a vehicle status createNewChallenge sends nothing and never calls back.
    int createNewChallenge(const std::shared_ptr<Replay>& replay, const VehicleStatus* vehicleStatus,
                           CreateChallengeCallback callback);
    int updateChallenge(const std::string& challengeId, const std::shared_ptr<Replay>& replay);
    // No ids ask for the featured ones.
    int requestChallenges(const Ids& challengeIds, ChallengesCallback callback);

private:
    struct Dispatch {
        // Hands a reply's result on, and says whether the reply had its payload.
        std::function<bool(KRMessage& reply)> run;
        bool answered = false;
    };

    void start(std::optional<ServerAddress> address);
    void handshake();
    bool dispatchHandshake(const KRMessage& reply);
    void dispatch(KRMessage& reply);
    void connectionEstablished();
    void connectionEnded(ServerConnection::Ending ending);
    void close();
    void cleanup();
    // The task is dropped when its connection has been stopped by then.
    void postForConnection(Task task);

    // Numbers and queues the message; the map keeps `callback` alive until it is taken or cancelled.
    int queueMessage(KRMessage&& message, Dispatch dispatch, std::shared_ptr<void> callback);
    // Has `call` run with the callback, unless the request is cancelled first.
    void deliver(int id, std::weak_ptr<void> callback, std::function<void(void*)> call, bool evenInBackground);
    bool takeCallback(int id, const std::shared_ptr<void>& callback);
    template <class Dispatcher, class Callback>
    int send(KRMessage&& message, Dispatcher dispatcher, Callback callback);
    int send(KRMessage&& message);

    int requestLeaderboard(const std::string& levelId, const std::string& playerId, const std::string& filter,
                           const Ids& playerIds, LeaderboardCallback callback, Messages type, int pageOffset);
    int requestLeaderboardStandings(const std::string& levelId, const std::string& playerId, const std::string& filter,
                                    const Ids& playerIds, StandingsCallback callback, Messages type);
    int getDivisionStatus(const std::string& levelId, Messages type, float reference, int divisionNumber,
                          DivisionStatusCallback callback);

    ServerConnection connection;
    Task connectCallback;
    std::function<bool(const Task&)> backgroundDelivery;
    // Lives from start() to close().
    std::shared_ptr<void> connectionToken;

    mutable std::mutex mapMutex;
    bool offline = false;
    int nextMessageNumber = 1;
    std::map<int, Dispatch> dispatchMap;
    // Every callback, whatever its form, until it is taken or cancelled. An entry of an earlier connection may still
    // wait for its failure to be delivered.
    std::map<int, std::shared_ptr<void>> callbacks;
};
