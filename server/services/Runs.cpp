/*
 * Takes in uploaded runs and gathers the ghosts that a player races against. A RaceGhosts joins
 * the reply's own list with the stored runs behind it, and the additions consult both, so neither
 * a player nor a stored run appears twice. Runs asked for by id go in before the searches by
 * reference, which therefore pass over players already present.
 */
#include "server/services/Runs.h"

#include "engine/io/Compression.h"
#include "engine/protobuf/ChallengeTally.h"
#include "server/Matchmaking.h"
#include "server/rivals/Carriers.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

// The client's clock follows the server's only to the second, and the two are read at different moments.
constexpr int kClockSlackSeconds = 2;
constexpr int kMaxGhosts = 8;

// Of the runs driven as they stand, so that each shows a ghost of its own.
void addNearestGhost(ServerState& state, const KRMessage& request, float reference, Measure measure, RaceGhosts& ghosts)
{
    // A full race searches no further, and its player is not told to have met a rival never shown.
    if (ghosts.list.size() >= kMaxGhosts)
        return;
    // Nearest first, and a few rows in reserve because the loop skips those whose player or source
    // is already in the race. If none of these 9 fits, the reference gets no ghost. The condition
    // on runId keeps to stored runs, whose ids are positive.
    Rows nearest = state.database.query("SELECT runId FROM bests WHERE board = ?1 AND runId > 0 AND playerId != ?2"
                                        " ORDER BY abs(score - ?3) LIMIT ?4",
                                        boardOf(request.levelid(), measure), request.playerid(),
                                        scoreOf(reference, measure), kMaxGhosts + 1);
    while (nearest.next()) {
        std::optional<Shown> shown = loadShown(state.database, nearest.text(0));
        if (!shown || ghosts.holdsPlayer(shown->run.playerid()) ||
            std::ranges::find(ghosts.sources, shown->source) != ghosts.sources.end())
            continue;
        // Comes after the checks, so that a rejected candidate is not dressed, and is given the
        // players who are in the race so far.
        dressForRace(state, request.playerid(), shown->run, ghosts.playerIds());
        return addGhost(std::move(*shown), ghosts);
    }
}

} // namespace

bool RaceGhosts::holdsPlayer(const std::string& playerId) const
{
    return std::any_of(list.begin(), list.end(), [&](const Replay& ghost) { return ghost.playerid() == playerId; });
}

std::vector<std::string> RaceGhosts::playerIds() const
{
    std::vector<std::string> ids;
    for (const Replay& ghost : list)
        ids.push_back(ghost.playerid());
    return ids;
}

bool isSoundRun(const ServerState& state, const Replay& run)
{
    // A time that is not a number fails the comparisons, so it is refused too. The distance needs
    // its own test, since scores are computed from it and must have an order.
    return run.IsInitialized() && !run.playerid().empty() && state.catalogue.levels.contains(run.levelid()) &&
           run.time() >= 0 && run.time() < kUnfinishedTime && std::isfinite(run.distance());
}

void addGhost(ServerState& state, const std::string& replayId, RaceGhosts& ghosts)
{
    if (ghosts.list.size() >= kMaxGhosts)
        return;
    if (std::optional<Shown> shown = loadShown(state.database, replayId, ghosts.sources))
        addGhost(std::move(*shown), ghosts);
}

void addGhost(Shown shown, RaceGhosts& ghosts)
{
    Replay& run = shown.run;
    // Repeated here because a run already loaded comes in without passing the other overload.
    if (ghosts.list.size() >= kMaxGhosts || ghosts.holdsPlayer(run.playerid()) ||
        std::ranges::find(ghosts.sources, shown.source) != ghosts.sources.end())
        return;
    if (run.has_zippedframedata()) {
        // The ghost leaves with plain frame data in place of the zipped. Data that cannot be
        // unpacked becomes empty, and the ghost is still added.
        run.set_byteframedata(engine::decompress(run.zippedframedata()).value_or(""));
        run.clear_zippedframedata();
    }
    // Both lists must grow together: the player check reads the first, the source check the
    // second.
    ghosts.list.Add(std::move(run));
    ghosts.sources.push_back(shown.source);
}

bool storeRun(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const Replay& run = request.replay();
    if (!isSoundRun(state, run))
        return false;
    const std::int64_t now = state.now();
    const std::int64_t drivenAt = run.has_capturetimestamp() ? std::int64_t{run.capturetimestamp()} : now;
    // A run without a rank keeps the player's stored one, which is 0 for a new player.
    const float rank = run.has_wcrank() ? run.wcrank() : state.records.rankOf(run.playerid());
    // Dates the player's details by the drive, not the upload: a run driven at 100 and sent at 500
    // counts as of 102, so it cannot overwrite details from 300. A client clock that is ahead is
    // held to now. This must precede storeRun, which takes the best's row from the players table
    // and would record none for an unknown player.
    state.records.updatePlayer({run.playerid(), run.playername(), run.flag(), rank},
                               std::min(now, drivenAt + kClockSlackSeconds));
    reply.add_replayids(state.records.storeRun(run, state.catalogue.measureOf(run.levelid()), now));
    return true;
}

bool getReplay(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    for (const LeaderboardItemData& opponent : matchOpponents(state, request.playerid(), request.levelid(), 1)) {
        if (std::optional<Replay> run = state.records.loadRun(opponent.replayid())) {
            dressForRace(state, request.playerid(), *run, {});
            *reply.mutable_replay() = std::move(*run);
        }
    }
    // False when no opponent was matched or the run could not be loaded.
    return reply.has_replay();
}

bool getGhostsNearReferences(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    // Tested before the first search, so an oversized request costs no database work.
    if (request.replayids_size() + request.referencetimes_size() + request.referencedistances_size() > kMostGhostsAsked)
        return false;
    RaceGhosts ghosts{*reply.mutable_replays()};
    for (const std::string& replayId : request.replayids())
        addGhost(state, replayId, ghosts);
    for (const float time : request.referencetimes())
        addNearestGhost(state, request, time, Measure::Time, ghosts);
    for (const float distance : request.referencedistances())
        addNearestGhost(state, request, distance, Measure::Distance, ghosts);
    return true;
}

} // namespace server
