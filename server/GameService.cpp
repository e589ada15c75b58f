/*
 * Turns one request into one reply. A handshake hands out a session number; any other request must
 * carry the session of its connection and is then matched to a service by its message type.
 * Services that only read run on pooled reader states, side by side, while the rest take turns on
 * the one main state under a mutex. Either way the service runs inside a database transaction, and
 * an exception there becomes a failed reply.
 */
#include "server/GameService.h"

#include "engine/io/Log.h"
#include "engine/protobuf/MessageTypes.h"
#include "server/Opponents.h"
#include "server/services/Careers.h"
#include "server/services/Challenges.h"
#include "server/services/Cups.h"
#include "server/services/Leaderboards.h"
#include "server/services/Runs.h"
#include "server/services/Tournaments.h"

#include <set>

namespace server {

namespace {

// A kind missing from this table is answered as failed; the handshake is absent because it is
// handled before the lookup. Kinds that share a service still reach it with the whole request,
// message type included. A new entry runs under the mutex unless its kind is also listed in
// kReadOnly.
const std::map<MessageKind, Service*> kServices = {
    {MessageKind::GetReplay, getReplay},
    {MessageKind::StoreReplay, storeRun},
    {MessageKind::IncrementCounter, incrementCounter},
    {MessageKind::TimeLeaderboard, getLeaderboardPage},
    {MessageKind::DistanceLeaderboard, getLeaderboardPage},
    {MessageKind::TournamentGhosts, getTournamentGhosts},
    {MessageKind::StoreDailyPoints, storeDailyPoints},
    {MessageKind::PointsLeaderboard, getLeaderboardPage},
    {MessageKind::EnterTournament, enterTournament},
    {MessageKind::GetTournamentStatus, getTournamentStatus},
    {MessageKind::GetGameParameters, getGameParameters},
    {MessageKind::GetAvailableTournaments, getAvailableTournaments},
    {MessageKind::GhostsNearTimes, getGhostsNearReferences},
    {MessageKind::TimeDivision, getDivision},
    {MessageKind::DistanceDivision, getDivision},
    {MessageKind::TimeDivisionGhosts, getGhostsNearReferences},
    {MessageKind::DistanceDivisionGhosts, getGhostsNearReferences},
    {MessageKind::GhostsNearDistances, getGhostsNearReferences},
    {MessageKind::StoreDistanceReplay, storeRun},
    {MessageKind::GetFlag, getFlag},
    {MessageKind::TimeCupGhosts, getCupRace},
    {MessageKind::DistanceCupGhosts, getCupRace},
    {MessageKind::TimeStandings, getStandings},
    {MessageKind::DistanceStandings, getStandings},
    {MessageKind::PointsStandings, getStandings},
    {MessageKind::StoreTimeTrialReplay, storeRun},
    {MessageKind::CreateChallenge, createChallenge},
    {MessageKind::StoreChallengeResult, storeChallengeResult},
    {MessageKind::GetChallenges, getChallenges},
    {MessageKind::CreateCup, storeCup},
    {MessageKind::GetCup, getCups},
    {MessageKind::StoreGameStatus, storeCareer},
    {MessageKind::GetGameStatus, getCareer},
};

// What only reads, however long it takes, holds up no other request.
const std::set<MessageKind> kReadOnly = {
    MessageKind::TimeLeaderboard,     MessageKind::DistanceLeaderboard, MessageKind::PointsLeaderboard,
    MessageKind::GetTournamentStatus, MessageKind::GetGameParameters,   MessageKind::GetAvailableTournaments,
    MessageKind::TimeDivision,        MessageKind::DistanceDivision,    MessageKind::GetFlag,
    MessageKind::TimeStandings,       MessageKind::DistanceStandings,   MessageKind::PointsStandings,
    MessageKind::GetChallenges,       MessageKind::GetGameStatus,
};

// Those left idle once many ran together. Each holds a connection and its cache.
constexpr std::size_t kIdleReadersKept = 4;

} // namespace

GameService::GameService(ServerOptions options) : state(std::move(options), stockOpponents) {}

// An empty session equals no number, so before a handshake any other request fails without
// reaching serve.
KRMessage GameService::answer(const KRMessage& request, std::optional<std::int64_t>& session)
{
    KRMessage reply;
    RequestStatus status = RequestStatus::Ok;
    if (request.has_messagetype() && static_cast<MessageKind>(request.messagetype()) == MessageKind::Handshake) {
        shakeHands(request, reply);
        // A refused handshake puts no session in its reply, so it also ends one that the
        // connection already had.
        session = reply.has_session() ? std::optional(reply.session()) : std::nullopt;
    } else if (session != request.session() || !serve(request, reply)) {
        // Drops whatever a service wrote before it failed. The message number is set after this,
        // so a failed reply carries it too.
        reply.Clear();
        status = RequestStatus::Failed;
    }
    reply.set_messagenumber(request.messagenumber());
    reply.set_responsecode(static_cast<int>(status));
    return reply;
}

void GameService::shakeHands(const KRMessage& request, KRMessage& reply)
{
    // The version is a repeated field: its first element may be read only once it is known to have
    // one.
    if (request.version().empty() || request.version(0) < state.options.minVersion) {
        reply.set_handshakeresponse(kHandshakeOutOfDate);
        reply.set_handshakemessage("This server needs version " + std::to_string(state.options.minVersion));
        return;
    }
    reply.set_handshakeresponse(kHandshakeAccepted);
    // Handshakes run without the mutex, on any thread; the atomic increment keeps two of them from
    // getting the same number.
    reply.set_session(nextSession++);
}

bool GameService::serve(const KRMessage& request, KRMessage& reply)
{
    const auto kind = static_cast<MessageKind>(request.messagetype());
    const auto service = kServices.find(kind);
    if (service == kServices.end())
        return false;
    if (kReadOnly.contains(kind)) {
        // The reader belongs to this request alone until it is given back. Null means that none
        // could be opened, and the request fails.
        std::unique_ptr<ServerState> reader = takeReader();
        const bool served = reader && serveIn(*reader, request, reply, *service->second);
        giveBack(std::move(reader));
        return served;
    }
    // Held for the whole transaction, so no other request uses the main state's connection
    // meanwhile.
    const std::lock_guard lock(mutex);
    return serveIn(state, request, reply, *service->second);
}

bool GameService::serveIn(ServerState& served, const KRMessage& request, KRMessage& reply, Service& service)
{
    try {
        bool answered = false;
        // A service that returns false still ends the transaction normally; only an exception
        // leaves it early.
        served.database.transaction([&] { answered = service(served, request, reply); });
        return answered;
    } catch (const std::exception& error) {
        engine::log("Request of type %d failed: %s", request.messagetype(), error.what());
        return false;
    }
}

std::unique_ptr<ServerState> GameService::takeReader()
{
    {
        const std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            // The reader given back last goes out first.
            std::unique_ptr<ServerState> reader = std::move(idleReaders.back());
            idleReaders.pop_back();
            return reader;
        }
    }
    try {
        // Opened after the lock is released, so that a slow opening does not keep others from
        // taking or returning idle readers.
        return std::make_unique<ServerState>(state, Database::Access::ReadOnly);
    } catch (const std::exception& error) {
        engine::log("No connection to read from: %s", error.what());
        return nullptr;
    }
}

void GameService::giveBack(std::unique_ptr<ServerState> reader)
{
    const std::lock_guard lock(readersMutex);
    // After ten simultaneous reads that all come back with none taken again, four readers stay and
    // six are destroyed.
    if (reader && idleReaders.size() < kIdleReadersKept)
        idleReaders.push_back(std::move(reader));
    // Otherwise its connection closes here.
}

} // namespace server
