#include "server/rivals/Carriers.h"

#include "server/rivals/StandIns.h"

#include <algorithm>

namespace server {

namespace {

constexpr double kNoBound = 1e30;
// When every rival near the ghost was met lately, the nearest of the others whom it does not beat.
constexpr int kNearestOthers = 24;

std::vector<std::string> idsOf(Rows rows, const std::vector<std::string>& inRace)
{
    std::vector<std::string> ids;
    while (rows.next()) {
        std::string id = rows.text(0);
        if (std::ranges::find(inRace, id) == inRace.end())
            ids.push_back(std::move(id));
    }
    return ids;
}

} // namespace

void dressForRace(ServerState& state, const std::string& viewerId, Replay& run, const std::vector<std::string>& inRace)
{
    Database& database = state.database;
    if (database.integer("SELECT stock FROM players WHERE id = ?1", run.playerid()) == 0)
        return;
    const Measure measure = state.catalogue.measureOf(run.levelid());
    const std::string board = boardOf(run.levelid(), measure);
    const double score = scoreOf(run, measure);

    // The rivals whose bests stand in for this ghost: between it and the next better one. Those slower than the
    // slowest ghost would be shown beating their own best.
    const std::string ghosts = " FROM runs JOIN players ON players.id = playerId WHERE stock AND levelId = ?1";
    Rows better = database.query("SELECT coalesce(max(runs.score), ?2)" + ghosts + " AND runs.score < ?3",
                                 run.levelid(), -kNoBound, score);
    const double floor = better.next() ? better.real(0) : -kNoBound;

    const std::string unmet = " AND stock AND playerId NOT IN (SELECT rivalId FROM sightings WHERE viewerId = ?2"
                              " ORDER BY rowid DESC LIMIT ?3)";
    std::vector<std::string> candidates =
        idsOf(database.query("SELECT playerId FROM bests JOIN players ON id = playerId WHERE board = ?1" + unmet +
                                 " AND score > ?4 AND score <= ?5",
                             board, viewerId, kRivalsRemembered, floor, score),
              inRace);
    if (candidates.empty()) {
        candidates = idsOf(database.query("SELECT playerId FROM bests JOIN players ON id = playerId WHERE board = ?1" +
                                              unmet + " AND score <= ?4 ORDER BY score DESC LIMIT ?5",
                                          board, viewerId, kRivalsRemembered, score, kNearestOthers),
                           inRace);
    }
    if (candidates.empty())
        return;

    const std::string& chosen =
        candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(state.random)];
    dressAs(database, chosen, run);
    database.run("INSERT INTO sightings VALUES (?1, ?2)", viewerId, chosen);
    database.run("DELETE FROM sightings WHERE viewerId = ?1 AND rowid NOT IN"
                 " (SELECT rowid FROM sightings WHERE viewerId = ?1 ORDER BY rowid DESC LIMIT ?2)",
                 viewerId, kRivalsRemembered);
}

} // namespace server
