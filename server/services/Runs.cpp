#include "server/services/Runs.h"

#include "engine/io/Compression.h"
#include "engine/protobuf/ChallengeTally.h"
#include "server/Matchmaking.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

// The client's clock follows the server's only to the second, and the two are read at different moments.
constexpr int kClockSlackSeconds = 2;

bool holdsPlayer(const GhostList& ghosts, const std::string& playerId)
{
    return std::any_of(ghosts.begin(), ghosts.end(), [&](const Replay& ghost) { return ghost.playerid() == playerId; });
}

void addNearestGhost(ServerState& state, const KRMessage& request, float reference, Measure measure, GhostList& ghosts)
{
    Rows nearest = state.database.query(
        "SELECT runId, playerId FROM bests WHERE board = ?1 AND playerId != ?2 ORDER BY abs(score - ?3) LIMIT ?4",
        boardOf(request.levelid(), measure), request.playerid(), scoreOf(reference, measure), ghosts.size() + 1);
    while (nearest.next()) {
        if (!holdsPlayer(ghosts, nearest.text(1)))
            return addGhost(state, nearest.text(0), ghosts);
    }
}

} // namespace

bool isSoundRun(const Replay& run)
{
    return run.IsInitialized() && !run.playerid().empty() && !run.levelid().empty() && run.time() >= 0 &&
           run.time() < kUnfinishedTime && std::isfinite(run.distance());
}

void addGhost(ServerState& state, const std::string& replayId, GhostList& ghosts)
{
    constexpr int kMaxGhosts = 8;
    std::optional<Replay> run = ghosts.size() < kMaxGhosts ? state.records.loadRun(replayId) : std::nullopt;
    if (!run || holdsPlayer(ghosts, run->playerid()))
        return;
    if (run->has_zippedframedata()) {
        run->set_byteframedata(engine::decompress(run->zippedframedata()).value_or(""));
        run->clear_zippedframedata();
    }
    ghosts.Add(std::move(*run));
}

bool storeRun(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const Replay& run = request.replay();
    if (!isSoundRun(run))
        return false;
    const std::int64_t now = state.now();
    const std::int64_t drivenAt = run.has_capturetimestamp() ? std::int64_t{run.capturetimestamp()} : now;
    const float rank = run.has_wcrank() ? run.wcrank() : state.records.rankOf(run.playerid());
    state.records.updatePlayer({run.playerid(), run.playername(), run.flag(), rank},
                               std::min(now, drivenAt + kClockSlackSeconds));
    reply.add_replayids(state.records.storeRun(run, state.catalogue.measureOf(run.levelid()), now));
    return true;
}

bool getReplay(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    for (const LeaderboardItemData& opponent : matchOpponents(state, request.playerid(), request.levelid(), 1)) {
        if (std::optional<Replay> run = state.records.loadRun(opponent.replayid()))
            *reply.mutable_replay() = std::move(*run);
    }
    return reply.has_replay();
}

bool getGhostsNearReferences(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    GhostList& ghosts = *reply.mutable_replays();
    for (const std::string& replayId : request.replayids())
        addGhost(state, replayId, ghosts);
    for (const float time : request.referencetimes())
        addNearestGhost(state, request, time, Measure::Time, ghosts);
    for (const float distance : request.referencedistances())
        addNearestGhost(state, request, distance, Measure::Distance, ghosts);
    return true;
}

} // namespace server
