#include "server/rivals/Carriers.h"

#include "server/rivals/StandIns.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace server {

namespace {

// A ghost is shown as a rival whose best is at most this much better than the ghost's result, or else, where too few
// are, one of the nearest that are better.
constexpr double kWindow = 0.08;
constexpr int kFewest = 100;

} // namespace

void dressForRace(ServerState& state, const std::string& viewerId, Replay& run, const std::vector<std::string>& inRace)
{
    Database& database = state.database;
    if (database.integer("SELECT stock FROM players WHERE id = ?1", run.playerid()) == 0)
        return;
    const Measure measure = state.catalogue.measureOf(run.levelid());
    const double score = scoreOf(run, measure);

    // Those never met come first, in a random order; else the one met the longest ago.
    std::vector<std::string> unmet;
    std::optional<std::pair<std::int64_t, std::string>> metLongestAgo;
    Rows near = database.query(
        "SELECT playerId, (SELECT max(rowid) FROM sightings WHERE viewerId = ?2 AND rivalId = playerId), score"
        " FROM bests JOIN players ON id = playerId WHERE board = ?1 AND stock AND score <= ?3 ORDER BY score DESC",
        boardOf(run.levelid(), measure), viewerId, score);
    for (int taken = 0; near.next(); ++taken) {
        if (taken >= kFewest && near.real(2) < score - kWindow * std::abs(score))
            break;
        std::string id = near.text(0);
        if (std::ranges::find(inRace, id) != inRace.end())
            continue;
        const std::int64_t seen = near.integer(1);
        if (seen == 0)
            unmet.push_back(std::move(id));
        else if (!metLongestAgo || seen < metLongestAgo->first)
            metLongestAgo.emplace(seen, std::move(id));
    }
    std::string chosen;
    if (!unmet.empty())
        chosen = unmet[std::uniform_int_distribution<std::size_t>(0, unmet.size() - 1)(state.random)];
    else if (metLongestAgo)
        chosen = metLongestAgo->second;
    else
        return;

    dressAs(database, chosen, run);
    database.run("INSERT INTO sightings VALUES (?1, ?2)", viewerId, chosen);
    database.run("DELETE FROM sightings WHERE viewerId = ?1 AND rowid NOT IN"
                 " (SELECT rowid FROM sightings WHERE viewerId = ?1 ORDER BY rowid DESC LIMIT ?2)",
                 viewerId, kRivalsRemembered);
}

} // namespace server
