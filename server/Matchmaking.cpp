#include "server/Matchmaking.h"

#include "engine/protobuf/MessageTypes.h"

#include <algorithm>

namespace server {

namespace {

// A cup that is won is worth about one rank.
constexpr float kRankChangeByPlace[kOpponentsPerRace + 1] = {0.35f, 0.15f, -0.05f, -0.15f};
// Where rank and form disagree, rank shifts the odds by at most this much: a good driver outpaces a low league, and one
// who has climbed too fast is slowed.
constexpr double kMaxPullOfRank = 0.2;
constexpr double kPullPerRow = 0.1;

// How many rows of the board the player is expected to lose to.
double expectedPosition(ServerState& state, const Scope& scope, const std::string& playerId, const std::string& levelId)
{
    const auto byRank = static_cast<double>(state.database.integer(
        "SELECT count(*) FROM bests JOIN players ON id = playerId WHERE board = ?1 AND runId > 0 AND rank > ?2",
        scope.board, state.records.rankOf(playerId)));
    const std::optional<double> form = state.records.recentForm(playerId, levelId);
    if (!form)
        return byRank;
    const auto byForm = static_cast<double>(state.database.integer(
        "SELECT count(*) FROM bests WHERE board = ?1 AND runId > 0 AND score < ?2 AND playerId != ?3", scope.board,
        *form, playerId));
    return byForm + std::clamp((byRank - byForm) * kPullPerRow, -kMaxPullOfRank, kMaxPullOfRank);
}

} // namespace

std::vector<LeaderboardItemData> matchOpponents(ServerState& state, const std::string& playerId,
                                                const std::string& levelId, int count, bool asksForSkill)
{
    const Scope scope{boardOf(levelId, state.catalogue.measureOf(levelId)), kGlobalFilter, {}, true};
    const std::optional<std::int64_t> ownRow = state.records.positionOf(scope, playerId);
    const std::int64_t others = state.records.size(scope) - (ownRow ? 1 : 0);

    // Row `expected` is the first that the player should beat, and the row before it the last that should win. Three
    // races in four bring along one or two of those that should win: a player who drives as well as of late wins about
    // a third of the races, and one who keeps improving a little over half.
    const double luck = std::uniform_real_distribution(-1.5, 0.5)(state.random);
    const auto drawn = static_cast<std::int64_t>(expectedPosition(state, scope, playerId, levelId) + luck);
    std::int64_t strongest = std::max<std::int64_t>(0, std::min(drawn, others - count));
    const auto floor = state.catalogue.skillFloors.find(levelId);
    if (asksForSkill && floor != state.catalogue.skillFloors.end()) {
        const std::int64_t beating = state.database.integer(
            "SELECT count(*) FROM bests WHERE board = ?1 AND runId > 0 AND score < ?2 AND playerId != ?3", scope.board,
            floor->second, playerId);
        strongest = std::min(strongest, std::max<std::int64_t>(0, beating - 1));
    }

    const std::int64_t first = strongest + (ownRow && *ownRow <= strongest ? 1 : 0);
    std::vector<LeaderboardItemData> rows = state.records.rows(scope, first, count + 1);
    std::erase_if(rows, [&](const LeaderboardItemData& row) { return row.playerid() == playerId; });
    rows.resize(std::min<std::size_t>(rows.size(), count));
    return rows;
}

bool beatsSkillFloor(const ServerState& state, const Replay& run)
{
    const auto floor = state.catalogue.skillFloors.find(run.levelid());
    return floor == state.catalogue.skillFloors.end() ||
           scoreOf(run, state.catalogue.measureOf(run.levelid())) < floor->second;
}

std::vector<std::string> playersBeatingSkillFloor(ServerState& state, const std::string& playerId,
                                                  const std::string& levelId, std::size_t count)
{
    std::vector<std::string> players;
    const auto floor = state.catalogue.skillFloors.find(levelId);
    if (floor == state.catalogue.skillFloors.end())
        return players;
    Rows beating = state.database.query("SELECT playerId FROM bests WHERE board = ?1 AND runId > 0 AND score < ?2"
                                        " AND playerId != ?3 ORDER BY score DESC LIMIT ?4",
                                        boardOf(levelId, state.catalogue.measureOf(levelId)), floor->second, playerId,
                                        static_cast<std::int64_t>(count));
    while (beating.next())
        players.push_back(beating.text(0));
    return players;
}

std::vector<float> ranksAfterRace(float rank)
{
    std::vector<float> ranks;
    for (const float change : kRankChangeByPlace)
        ranks.push_back(std::max(0.0f, rank + change));
    return ranks;
}

} // namespace server
