/*
 * Keeps the players, their runs and, per board, their best result. Lower scores are better
 * throughout, so distances and ranks are stored negated. A player must be stored before a run of
 * theirs, because the row of the best is built from the player's. Pages and positions rely on one
 * order, by score and then player id, and on the same selection of rows, so a position is also the
 * index of a row.
 */
#include "server/storage/Records.h"

#include "engine/protobuf/ChallengeTally.h"
#include "engine/protobuf/MessageTypes.h"
#include "server/rivals/StandIns.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace server {

namespace {

constexpr int kRunsKept = 12;
// The latest runs whose median is the recent form.
constexpr int kRunsOfForm = 5;
// Keeps the rank's points within a 32-bit integer.
constexpr float kMaxRank = 1e6f;

// The FROM and WHERE of a scope's rows. The board is ?1, and ?2 is the parameter.
struct Selection {
    std::string sql;
    std::string parameter;
};

// The selections all mention ?1 and ?2, so that callers can bind the same two values whichever is
// chosen; where no parameter is needed, ?2 = '' is simply true.
Selection select(const Scope& scope)
{
    // Tested first, so the filter plays no part here. Rows without a run id and those with a
    // negative one are left out.
    if (scope.drivenOnly)
        return {" FROM bests WHERE board = ?1 AND ?2 = '' AND runId > 0", ""};
    if (scope.filter == kGlobalFilter)
        return {" FROM bests WHERE board = ?1 AND ?2 = ''", ""};
    if (scope.filter == kFriendsFilter) {
        // The plus keeps SQLite from walking the whole board in search of a few players.
        return {" FROM bests WHERE +board = ?1 AND playerId IN (SELECT value FROM json_each(?2))",
                nlohmann::json(scope.friendIds).dump()};
    }
    // Any other filter is taken for a flag.
    return {" FROM bests WHERE board = ?1 AND flag = ?2", scope.filter};
}

} // namespace

std::string boardOf(const std::string& levelId, Measure measure)
{
    return (measure == Measure::Time ? "time " : "distance ") + levelId;
}

double scoreOf(const Replay& run, Measure measure)
{
    // Puts unfinished runs behind the finished ones, the farthest first, as long as distances stay
    // below kUnfinishedTime. If that were 1000, stopping after 300 would score 1700 and after 400
    // would score 1600.
    if (measure == Measure::Time && run.finishingstatus() != 0)
        return 2.0 * kUnfinishedTime - run.distance();
    return scoreOf(measure == Measure::Time ? run.time() : run.distance(), measure);
}

double scoreOf(float timeOrDistance, Measure measure)
{
    // A longer distance must sort first: 500 becomes -500, which is below -300.
    return measure == Measure::Time ? timeOrDistance : -timeOrDistance;
}

void Records::updatePlayer(const Player& player, std::int64_t asOf)
{
    // Details older than the stored ones are ignored, so runs may arrive out of order. Equal times
    // overwrite.
    if (asOf < database.integer("SELECT asOf FROM players WHERE id = ?1", player.id))
        return;
    // The test for a finite rank comes first because clamp would let a NaN through. An infinite
    // rank becomes 0, not the maximum.
    const float rank = std::isfinite(player.rank) ? std::clamp(player.rank, 0.0f, kMaxRank) : 0;
    const std::string flag = player.flag.empty() ? kDefaultFlag : player.flag;
    database.run("REPLACE INTO players VALUES (?1, ?2, ?3, ?4, ?5, ?6)", player.id, player.name, flag, rank, asOf,
                 player.stock);
    database.run("REPLACE INTO bests (playerId, board, score) VALUES (?1, ?2, ?3)", player.id, kPointsBoard, -rank);
    // Boards are filtered by a copy of the flag in their own rows. The REPLACE above names no
    // flag, so this has to follow it. IS NOT also matches a NULL flag, which a plain inequality
    // would miss.
    database.run("UPDATE bests SET flag = ?2 WHERE playerId = ?1 AND flag IS NOT ?2", player.id, flag);
}

float Records::rankOf(const std::string& playerId)
{
    Rows player = database.query("SELECT rank FROM players WHERE id = ?1", playerId);
    return player.next() ? static_cast<float>(player.real(0)) : 0;
}

void Records::removeStock()
{
    // The players go last, since the other two deletions find the stock ids through them.
    database.runScript("DELETE FROM runs WHERE playerId IN (SELECT id FROM players WHERE stock);"
                       "DELETE FROM bests WHERE playerId IN (SELECT id FROM players WHERE stock);"
                       "DELETE FROM players WHERE stock;");
}

std::string Records::storeRun(const Replay& run, Measure measure, std::int64_t now)
{
    const double score = scoreOf(run, measure);
    // The NULL lets SQLite assign the id, and RETURNING hands it back.
    const std::int64_t id = database.integer("INSERT INTO runs VALUES (NULL, ?1, ?2, ?3, ?4, ?5, ?6) RETURNING id",
                                             run.playerid(), run.levelid(), run.sessionid(), score, now, run);
    // On a time board, an unfinished run scores above this limit and does not become a best. Its
    // run is stored all the same.
    if (score < kUnfinishedTime) {
        // An equal score does not replace the older best: after 61.5, another 61.5 changes
        // nothing, while 61.0 takes its place. The row is selected from the players, so an unknown
        // player gets none.
        database.run("REPLACE INTO bests SELECT id, ?2, flag, ?3, ?4, ?5, ?6, ?7 FROM players WHERE id = ?1"
                     " AND NOT EXISTS (SELECT 1 FROM bests WHERE playerId = ?1 AND board = ?2 AND score <= ?3)",
                     run.playerid(), boardOf(run.levelid(), measure), score, id, run.vehicle(), run.time(),
                     run.distance());
    }
    // Runs after the best is updated, because it spares the runs that the bests refer to.
    dropOldRuns(run);
    return std::to_string(id);
}

void Records::dropOldRuns(const Replay& latest)
{
    // In a session, first what an earlier run there beats or equals, then what is beyond the latest few; but never
    // the entry, the best of those stored by the session's end, which runs after it cannot replace.
    TournamentStatus session;
    if (database.load(session, "SELECT status FROM sessions WHERE id = ?1", latest.sessionid())) {
        // Shared by the two deletions below, which must therefore bind ?1 to ?4 alike. Without an
        // entry the inner query gives NULL; IS NOT is then true, where an inequality would match
        // nothing. The NULL run ids must be excluded for a similar reason: one of them in the list
        // would keep NOT IN from ever being true.
        const std::string notTheEntry =
            " AND id IS NOT (SELECT id FROM runs WHERE playerId = ?1 AND levelId = ?2 AND sessionId = ?3"
            " AND storedAt <= ?4 ORDER BY score, id LIMIT 1)"
            " AND id NOT IN (SELECT runId FROM bests WHERE playerId = ?1 AND runId IS NOT NULL)";
        const std::int64_t end = session.endtimestamp();
        // Of runs scoring 50, 52 and 48 in that order, the 52 goes, because the 50 came earlier
        // and is better. The 50 is not touched here, as the 48 came after it.
        database.run("DELETE FROM runs WHERE id IN"
                     " (SELECT id FROM runs AS later WHERE playerId = ?1 AND levelId = ?2 AND sessionId = ?3"
                     " AND EXISTS (SELECT 1 FROM runs AS earlier WHERE playerId = ?1 AND levelId = ?2"
                     " AND sessionId = ?3 AND earlier.id < later.id AND earlier.score <= later.score))" +
                         notTheEntry,
                     latest.playerid(), latest.levelid(), latest.sessionid(), end);
        // LIMIT -1 means no limit, so the offset skips the latest 12 and selects whatever is
        // older.
        database.run("DELETE FROM runs WHERE id IN"
                     " (SELECT id FROM runs WHERE playerId = ?1 AND levelId = ?2 AND sessionId = ?3"
                     " ORDER BY id DESC LIMIT -1 OFFSET ?5)" +
                         notTheEntry,
                     latest.playerid(), latest.levelid(), latest.sessionid(), end, kRunsKept);
    }
    // Applies to any run, in a session or not. Runs of stored sessions count among the latest 12
    // but are not deleted here, as the part above deals with them.
    database.run("DELETE FROM runs WHERE id IN"
                 " (SELECT id FROM runs WHERE playerId = ?1 AND levelId = ?2 ORDER BY id DESC LIMIT -1 OFFSET ?3)"
                 " AND id NOT IN (SELECT runId FROM bests WHERE playerId = ?1 AND runId IS NOT NULL)"
                 " AND sessionId NOT IN (SELECT id FROM sessions)",
                 latest.playerid(), latest.levelid(), kRunsKept);
}

std::optional<Replay> Records::loadRun(const std::string& replayId)
{
    std::optional<Shown> shown = loadShown(database, replayId);
    return shown ? std::optional(std::move(shown->run)) : std::nullopt;
}

std::optional<double> Records::recentForm(const std::string& playerId, const std::string& levelId)
{
    Rows latest =
        database.query("SELECT score FROM runs WHERE playerId = ?1 AND levelId = ?2 ORDER BY id DESC LIMIT ?3",
                       playerId, levelId, kRunsOfForm);
    std::vector<double> scores;
    while (latest.next())
        scores.push_back(latest.real(0));
    if (scores.empty())
        return std::nullopt;
    std::ranges::sort(scores);
    // The median, so that one failed or lucky run hardly matters. Of an even number, the better of
    // the middle two is taken: 4 scores give index 3 / 2 = 1.
    return scores[(scores.size() - 1) / 2];
}

std::vector<LeaderboardItemData> Records::rows(const Scope& scope, std::int64_t first, int count)
{
    // The inner query skips to the page within an index, without reading a row.
    const Selection selection = select(scope);
    // The order is stated twice: inside, it decides which rows make up the page; outside, it sorts
    // them, since IN keeps no order. The player id settles equal scores, so that neighbouring
    // pages neither repeat nor miss a row.
    Rows found = database.query("SELECT playerId, name, players.flag, rank, runId, vehicleId, time, distance"
                                " FROM bests JOIN players ON id = playerId WHERE bests.rowid IN (SELECT rowid" +
                                    selection.sql + " ORDER BY score, playerId LIMIT ?3 OFFSET ?4)" +
                                    " ORDER BY score, playerId",
                                scope.board, selection.parameter, count, first);
    std::vector<LeaderboardItemData> items;
    while (found.next()) {
        LeaderboardItemData& item = items.emplace_back();
        item.set_playerid(found.text(0));
        item.set_playername(found.text(1));
        item.set_flag(found.text(2));
        // Points come from the player's current rank, on level boards too.
        item.set_points(static_cast<int>(std::lround(found.real(3) * kPointsPerRank)));
        // Rows of the points board belong to no run, so these fields stay unset.
        if (scope.board != kPointsBoard) {
            item.set_replayid(found.text(4));
            item.set_vehicleid(found.text(5));
            item.set_time(static_cast<float>(found.real(6)));
            item.set_distance(static_cast<float>(found.real(7)));
        }
    }
    return items;
}

std::int64_t Records::size(const Scope& scope)
{
    const Selection selection = select(scope);
    return database.integer("SELECT count(*)" + selection.sql, scope.board, selection.parameter);
}

std::optional<std::int64_t> Records::positionOf(const Scope& scope, const std::string& playerId)
{
    // Looks at the board alone, not at the filter. A player outside the scope, say under another
    // flag, still gets the place that the score would take there.
    Rows own = database.query("SELECT score FROM bests WHERE playerId = ?1 AND board = ?2", playerId, scope.board);
    if (!own.next())
        return std::nullopt;
    const Selection selection = select(scope);
    // Two plain index ranges are counted faster than one comparison of pairs.
    const std::string count = "SELECT count(*)" + selection.sql;
    // Counts the better scores, then the equal ones whose player id sorts earlier, as in the order
    // of rows. With a 40 and two 50s ahead by id, a 50 gets 1 + 2 = 3. The selection ends in its
    // WHERE, so the extra conditions can be appended.
    return database.integer("SELECT (" + count + " AND score < ?3) + (" + count + " AND score = ?3 AND playerId < ?4)",
                            scope.board, selection.parameter, own.real(0), playerId);
}

std::int64_t Records::countBetterThan(const std::string& board, double score)
{
    // Equal scores are not counted, so a reference that ties with others is placed at the first of
    // them.
    return database.integer("SELECT count(*) FROM bests WHERE board = ?1 AND score < ?2", board, score);
}

} // namespace server
