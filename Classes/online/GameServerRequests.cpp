/*
 * Turns each request of the game server's client into one protobuf message and queues it. The
 * small builders fill in the fields that several requests share, a request adds its own, and
 * send() pairs the message with the dispatcher that turns its reply into the callback's arguments.
 * The callback lives in the client's map, while the closure that handles the reply refers to it
 * only weakly, so cancelling a request is enough to silence it. Messages take copies of the
 * replays, cups and statuses they are given, so the caller may change those as soon as a request
 * returns.
 */
#include "online/GameServer.h"

#include "content/GameEnums.h"
#include "online/ReplyDispatchers.h"
#include "progress/PlayerInfo.h"

using namespace replies;

namespace {

KRMessage request(MessageKind kind)
{
    KRMessage message;
    message.set_messagetype(static_cast<int>(kind));
    return message;
}

// Needs PlayerInfo::instance to exist. The id is read when the request is built, so a message
// already queued keeps the old id if the player's changes later.
KRMessage playerRequest(MessageKind kind)
{
    KRMessage message = request(kind);
    message.set_playerid(PlayerInfo::instance->getPlayerId());
    return message;
}

// Asks for ghosts on behalf of the local player. With the default empty list the range adds
// nothing, and the message carries no replay ids.
KRMessage ghostRequest(MessageKind kind, const std::string& levelId, const GameServer::Ids& replayIds = {})
{
    KRMessage message = playerRequest(kind);
    message.set_levelid(levelId);
    message.mutable_replayids()->Add(replayIds.begin(), replayIds.end());
    return message;
}

// Here the player id comes from the caller rather than from PlayerInfo, so a board can be
// requested around another player.
KRMessage boardRequest(MessageKind kind, const std::string& levelId, const std::string& playerId,
                       const std::string& filter, const GameServer::Ids& playerIds)
{
    KRMessage message = request(kind);
    // Boards by points span levels and pass an empty id. The field then stays unset, which
    // protobuf can tell apart from one set to an empty string.
    if (!levelId.empty())
        message.set_levelid(levelId);
    message.set_leaderboardfilter(filter);
    message.set_playerid(playerId);
    message.mutable_playerids()->Add(playerIds.begin(), playerIds.end());
    return message;
}

// Takes the replay by value, so that packing changes a copy and the frames of the caller's shared
// replay stay as they were. The price is a full copy of the replay for each upload.
Replay packed(Replay replay)
{
    packFrames(replay);
    return replay;
}

} // namespace

// Callback is the concrete std::function type of the request and is known only here; the map and
// deliver() handle it as void. The definition is visible only in this file, so requests that use
// it belong here too.
template <class Dispatcher, class Callback>
int GameServer::send(KRMessage&& message, Dispatcher dispatcher, Callback callback)
{
    // Must be read before the message is moved into the queue below. Only the result of storing
    // the career is delivered while the game is in the background.
    const bool evenInBackground = message.messagetype() == static_cast<int>(Messages::StoreGameStatus);
    // An empty callback becomes a null pointer, which the code below takes to mean that nobody
    // wants the result.
    const auto owned = callback ? std::make_shared<Callback>(std::move(callback)) : nullptr;
    // The closure captures the callback only through the weak pointer. A strong one would keep the
    // callback alive after cancelRequest() has dropped it from the map, and the expiry check below
    // would no longer notice the cancellation.
    const auto run = [=, this, weak = std::weak_ptr<void>(owned)](KRMessage& reply) {
        // The dispatcher runs even when no callback is left, because its verdict on the payload is
        // returned to the caller either way.
        const auto result = dispatcher(reply);
        // Holds its own copy of the result, since it may run as a posted task when the reply is
        // gone. The cast back from void is valid because the pointer was made from a shared_ptr to
        // this same Callback type.
        const auto call = [result](void* taken) { std::apply(*static_cast<Callback*>(taken), result.arguments); };
        // Expired covers two cases: the request was cancelled, or it never had a callback.
        if (!weak.expired())
            deliver(reply.messagenumber(), weak, call, evenInBackground);
        return result.hadPayload;
    };
    const int id = queueMessage(std::move(message), {run}, owned);
    // Nothing was queued, so no reply will ever come. The dispatcher gets a message that carries
    // only the number -1, and the callback runs with the resulting arguments before send()
    // returns. A caller that stores the returned id therefore does so after its callback has run,
    // and must not treat that id as a pending request.
    if (id == kNotSent && owned) {
        KRMessage noReply;
        noReply.set_messagenumber(kNotSent);
        std::apply(*owned, dispatcher(noReply).arguments);
    }
    return id;
}

// For requests whose outcome nobody waits for. The empty callback means that nothing is delivered,
// but the id still tells whether the message was queued.
int GameServer::send(KRMessage&& message)
{
    return send(std::move(message), dispatchDefault, StatusCallback<>());
}

int GameServer::getGameParameters(GameParametersCallback callback)
{
    return send(request(Messages::GetGameParameters), dispatchGameParameters, std::move(callback));
}

int GameServer::requestFlag(FlagCallback callback)
{
    return send(request(Messages::GetFlag), dispatchFlag, std::move(callback));
}

// The id is dropped as well, so the caller can't learn whether the increment was sent.
void GameServer::incrementKey(const std::string& key)
{
    KRMessage message = request(Messages::IncrementCounter);
    message.set_key(key);
    send(std::move(message));
}

// The status must not be null, as it is copied into the message without a check.
int GameServer::storeGameStatus(const std::shared_ptr<GameStatus>& gameStatus, GameStatusCallback callback)
{
    // This kind is the one that send() looks for to deliver the result in the background; another
    // kind here would leave the result waiting until the game returns.
    KRMessage message = request(Messages::StoreGameStatus);
    *message.mutable_gamestatus() = *gameStatus;
    return send(std::move(message), dispatchStoreGameStatus, std::move(callback));
}

// Takes the id from the caller, so it can fetch the career of an account other than the local
// player's.
int GameServer::requestGameStatus(const std::string& playerId, GameStatusCallback callback)
{
    KRMessage message = request(Messages::GetGameStatus);
    message.set_playerid(playerId);
    return send(std::move(message), dispatchRequestGameStatus, std::move(callback));
}

int GameServer::storeReplay(const std::shared_ptr<Replay>& replay, bool distanceLevel, StoreReplayCallback callback,
                            Messages type)
{
    // Only the time trial kind survives from the argument; any other value is replaced according
    // to distanceLevel. For example, the default StoreReplay with distanceLevel true is sent as
    // StoreDistanceReplay, while StoreTimeTrialReplay stays as it is for both values.
    if (type != Messages::StoreTimeTrialReplay)
        type = distanceLevel ? Messages::StoreDistanceReplay : Messages::StoreReplay;
    KRMessage message = request(type);
    // Player and level are taken from the replay itself, so the message always agrees with the run
    // it carries, even if the local player's id has changed since.
    message.set_playerid(replay->playerid());
    message.set_levelid(replay->levelid());
    if (replay->has_sessionid())
        message.set_sessionid(replay->sessionid());
    *message.mutable_replay() = packed(*replay);
    return send(std::move(message), dispatchStoreReplay, std::move(callback));
}

int GameServer::storeTimeTrialReplay(const std::shared_ptr<Replay>& replay, bool distanceLevel,
                                     StoreReplayCallback callback)
{
    return storeReplay(replay, distanceLevel, std::move(callback), Messages::StoreTimeTrialReplay);
}

// Returns no id, so the caller has no means to cancel this request.
void GameServer::requestReplay(const std::string& levelId, ReplayCallback callback)
{
    send(ghostRequest(Messages::GetReplay, levelId), dispatchReplay, std::move(callback));
}

// The session id, not a list of references or replay ids, selects the ghosts here.
int GameServer::requestReplays(const std::string& levelId, const std::string& sessionId, ReplaysCallback callback)
{
    KRMessage message = ghostRequest(Messages::TournamentGhosts, levelId);
    message.set_sessionid(sessionId);
    return send(std::move(message), dispatchReplays, std::move(callback));
}

int GameServer::requestReplaysByTime(const std::string& levelId, const std::vector<float>& references,
                                     ReplaysCallback callback)
{
    return requestDivisionRaceReplays(levelId, references, {}, Messages::GhostsNearTimes, std::move(callback));
}

int GameServer::requestReplaysByDistance(const std::string& levelId, const std::vector<float>& references,
                                         ReplaysCallback callback)
{
    return requestDivisionRaceReplays(levelId, references, {}, Messages::GhostsNearDistances, std::move(callback));
}

// The kind decides both which ghosts are asked for and whether the references are sent as times or
// as distances. The ByTime and ByDistance requests come through here too, without replay ids.
int GameServer::requestDivisionRaceReplays(const std::string& levelId, const std::vector<float>& references,
                                           const Ids& replayIds, Messages type, ReplaysCallback callback)
{
    KRMessage message = ghostRequest(type, levelId, replayIds);
    // Every kind not named here counts as a distance, so a new timed kind has to be added to this
    // test. With GhostsNearTimes, references of 31.5 and 30.2 go out as times; with
    // GhostsNearDistances the same numbers would go out as distances.
    const bool timed = type == Messages::TimeDivisionGhosts || type == Messages::GhostsNearTimes;
    auto* field = timed ? message.mutable_referencetimes() : message.mutable_referencedistances();
    field->Add(references.begin(), references.end());
    return send(std::move(message), dispatchReplays, std::move(callback));
}

int GameServer::requestWcRaceReplays(const std::string& levelId, const std::string& vehicleId, float pValue,
                                     const Ids& replayIds, LevelType levelType, WcRaceCallback callback)
{
    // Only LevelType::Distance selects the distance cup; all other level types are requested as
    // timed.
    const Messages type = levelType == LevelType::Distance ? Messages::DistanceCupGhosts : Messages::TimeCupGhosts;
    KRMessage message = ghostRequest(type, levelId, replayIds);
    message.set_vehicleid(vehicleId);
    message.set_pvalue(pValue);
    return send(std::move(message), dispatchWcRaceReplays, std::move(callback));
}

int GameServer::requestCups(const std::string& cupId, const std::string& vehicleId, float pValue, CupsCallback callback)
{
    KRMessage message = playerRequest(Messages::GetCup);
    message.set_cupid(cupId);
    message.set_vehicleid(vehicleId);
    message.set_pvalue(pValue);
    return send(std::move(message), dispatchRequestCupsResponse, std::move(callback));
}

// The message's cups field is repeated, and creating a cup sends exactly one entry in it. The cup
// must not be null.
int GameServer::createCup(const std::shared_ptr<Cup>& cup, CreateCupCallback callback)
{
    KRMessage message = request(Messages::CreateCup);
    *message.add_cups() = *cup;
    return send(std::move(message), dispatchCreateCupResponse, std::move(callback));
}

// Common path of the three boards. They differ in the kind of message, and the one by points also
// has no level.
int GameServer::requestLeaderboard(const std::string& levelId, const std::string& playerId, const std::string& filter,
                                   const Ids& playerIds, LeaderboardCallback callback, Messages type, int pageOffset)
{
    KRMessage message = boardRequest(type, levelId, playerId, filter, playerIds);
    message.set_pageoffset(pageOffset);
    return send(std::move(message), dispatchLeaderboard, std::move(callback));
}

int GameServer::requestLeaderboardByTime(const std::string& levelId, const std::string& playerId,
                                         const std::string& filter, const Ids& playerIds, LeaderboardCallback callback,
                                         int pageOffset)
{
    return requestLeaderboard(levelId, playerId, filter, playerIds, std::move(callback), Messages::TimeLeaderboard,
                              pageOffset);
}

int GameServer::requestLeaderboardByDistance(const std::string& levelId, const std::string& playerId,
                                             const std::string& filter, const Ids& playerIds,
                                             LeaderboardCallback callback, int pageOffset)
{
    return requestLeaderboard(levelId, playerId, filter, playerIds, std::move(callback), Messages::DistanceLeaderboard,
                              pageOffset);
}

int GameServer::requestLeaderboardByPoints(const std::string& playerId, const std::string& filter, const Ids& playerIds,
                                           LeaderboardCallback callback, int pageOffset)
{
    // The empty level id makes boardRequest() leave the field out.
    return requestLeaderboard("", playerId, filter, playerIds, std::move(callback), Messages::PointsLeaderboard,
                              pageOffset);
}

// Builds the same message as a leaderboard request, but without a page offset and with a
// dispatcher for standings.
int GameServer::requestLeaderboardStandings(const std::string& levelId, const std::string& playerId,
                                            const std::string& filter, const Ids& playerIds, StandingsCallback callback,
                                            Messages type)
{
    return send(boardRequest(type, levelId, playerId, filter, playerIds), dispatchLeaderboardStandings,
                std::move(callback));
}

int GameServer::requestLeaderboardStandingsByTime(const std::string& levelId, const std::string& playerId,
                                                  const std::string& filter, const Ids& playerIds,
                                                  StandingsCallback callback)
{
    return requestLeaderboardStandings(levelId, playerId, filter, playerIds, std::move(callback),
                                       Messages::TimeStandings);
}

int GameServer::requestLeaderboardStandingsByDistance(const std::string& levelId, const std::string& playerId,
                                                      const std::string& filter, const Ids& playerIds,
                                                      StandingsCallback callback)
{
    return requestLeaderboardStandings(levelId, playerId, filter, playerIds, std::move(callback),
                                       Messages::DistanceStandings);
}

int GameServer::requestLeaderboardStandingsByPoints(const std::string& playerId, const std::string& filter,
                                                    const Ids& playerIds, StandingsCallback callback)
{
    return requestLeaderboardStandings("", playerId, filter, playerIds, std::move(callback), Messages::PointsStandings);
}

// Sends a single item and reports nothing back, so a failure to store it goes unnoticed by the
// caller.
void GameServer::storeBestPoints(const LeaderboardItemData& item)
{
    KRMessage message = request(Messages::StoreDailyPoints);
    *message.add_leaderboarditems() = item;
    send(std::move(message));
}

int GameServer::getDivisionStatus(const std::string& levelId, Messages type, float reference, int divisionNumber,
                                  DivisionStatusCallback callback)
{
    KRMessage message = request(type);
    message.set_levelid(levelId);
    message.set_divisionnumber(divisionNumber);
    // The one reference value goes into the field that fits the kind, and the other field stays
    // unset. A reference of 42.5 is sent as a time for TimeDivision and as a distance for any
    // other kind.
    if (type == Messages::TimeDivision)
        message.set_referencetime(reference);
    else
        message.set_referencedistance(reference);
    return send(std::move(message), dispatchDivisionStatus, std::move(callback));
}

int GameServer::refreshTimeDivision(const std::string& levelId, float reference, int divisionNumber,
                                    DivisionStatusCallback callback)
{
    return getDivisionStatus(levelId, Messages::TimeDivision, reference, divisionNumber, std::move(callback));
}

int GameServer::refreshDistanceDivision(const std::string& levelId, float reference, int divisionNumber,
                                        DivisionStatusCallback callback)
{
    return getDivisionStatus(levelId, Messages::DistanceDivision, reference, divisionNumber, std::move(callback));
}

int GameServer::getAvailableTournaments(AvailableTournamentsCallback callback)
{
    return send(request(Messages::GetAvailableTournaments), dispatchAvailableTournaments, std::move(callback));
}

// The player's identity travels in the participant info here, not in the message's own player id
// field as in playerRequest(). PlayerInfo::instance must exist.
int GameServer::enterTournament(const std::string& tournamentId, float pValue, TournamentStatusCallback callback)
{
    const PlayerInfo* player = PlayerInfo::instance;
    KRMessage message = request(Messages::EnterTournament);
    message.set_tournamentid(tournamentId);
    message.mutable_participantinfo()->set_playerid(player->getPlayerId());
    message.mutable_participantinfo()->set_playername(player->getPlayerName());
    message.set_ladderpoints(player->getLadderPoints());
    message.set_pvalue(pValue);
    return send(std::move(message), dispatchTournamentStatus, std::move(callback));
}

// Looks the tournament up by session id, whereas entering one takes the tournament's id. Both
// replies pass through the same dispatcher, so one callback can serve both.
int GameServer::getTournamentStatus(const std::string& sessionId, TournamentStatusCallback callback)
{
    KRMessage message = request(Messages::GetTournamentStatus);
    message.set_sessionid(sessionId);
    return send(std::move(message), dispatchTournamentStatus, std::move(callback));
}

int GameServer::createNewChallenge(const std::shared_ptr<Replay>& replay, const VehicleStatus* vehicleStatus,
                                   CreateChallengeCallback callback)
{
    // The callback is dropped without running. That differs from the kNotSent that send() returns
    // when offline, where the callback has already run, so a caller that waits for its callback
    // must check the vehicle status first.
    if (!vehicleStatus)
        return kNotSent;
    KRMessage message = request(Messages::CreateChallenge);
    *message.mutable_challenge()->mutable_challengerreplay() = packed(*replay);
    *message.mutable_challenge()->mutable_vehiclestatus() = *vehicleStatus;
    return send(std::move(message), dispatchCreateChallenge, std::move(callback));
}

// Takes no callback, but returns the id, so kNotSent still shows that the result did not go out.
int GameServer::updateChallenge(const std::string& challengeId, const std::shared_ptr<Replay>& replay)
{
    KRMessage message = request(Messages::StoreChallengeResult);
    message.set_challengeid(challengeId);
    *message.mutable_replay() = packed(*replay);
    return send(std::move(message));
}

int GameServer::requestChallenges(const Ids& challengeIds, ChallengesCallback callback)
{
    KRMessage message = playerRequest(Messages::GetChallenges);
    // An empty list leaves the field empty, which is how the featured challenges are asked for.
    message.mutable_challengeids()->Add(challengeIds.begin(), challengeIds.end());
    return send(std::move(message), dispatchChallengeResponse, std::move(callback));
}
