/*
 * Answers requests about places on the boards and stores uploaded daily points. The board requests
 * are turned into a Scope, that is a board, a filter and the circle of friends, which
 * state.records then searches and counts. Positions from the records count from 0, while start
 * positions, standings and division numbers in the replies count from 1, hence the additions of
 * one.
 */
#include "server/services/Leaderboards.h"

#include "engine/protobuf/MessageTypes.h"

#include <algorithm>

namespace server {

namespace {

constexpr int kDivisionRows = 10;

// The kind of message picks the board, so one handler can serve several kinds of request. A kind
// that is not listed reads the level's time board.
std::string boardAskedFor(const KRMessage& request)
{
    switch (static_cast<MessageKind>(request.messagetype())) {
    case MessageKind::PointsLeaderboard:
    case MessageKind::PointsStandings:
        return kPointsBoard;
    case MessageKind::DistanceLeaderboard:
    case MessageKind::DistanceStandings:
    case MessageKind::DistanceDivision:
        return boardOf(request.levelid(), Measure::Distance);
    default:
        return boardOf(request.levelid(), Measure::Time);
    }
}

Scope scopeOf(const KRMessage& request, const std::string& filter)
{
    Scope scope{boardAskedFor(request), filter, {request.playerids().begin(), request.playerids().end()}};
    // The request lists only the others; without the player among them, a friends board would
    // leave out the one who asks.
    scope.friendIds.push_back(request.playerid());
    return scope;
}

int standingIn(ServerState& state, const KRMessage& request, const std::string& filter)
{
    const Scope scope = scopeOf(request, filter);
    const std::optional<std::int64_t> position = state.records.positionOf(scope, request.playerid());
    // The position is the number of rows ahead, so the standing is one more. With 7 rows in the
    // scope, a player without a result gets 7 + 1 = 8.
    return static_cast<int>(position ? *position : state.records.size(scope)) + 1;
}

} // namespace

bool getLeaderboardPage(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    Leaderboard& page = *reply.mutable_leaderboard();
    page.set_leaderboardfilter(request.leaderboardfilter());
    page.set_pageoffset(request.pageoffset());
    if (request.has_levelid())
        page.set_levelid(request.levelid());

    const Scope scope = scopeOf(request, request.leaderboardfilter());
    // Whole division finds the page that holds the player. If pages had 20 rows, position 45 would
    // lie on page 2, and an offset of -1 would give first = 20 and a start position of 21.
    const std::int64_t ownPage = state.records.positionOf(scope, request.playerid()).value_or(0) / kLeaderboardPageRows;
    const std::int64_t first = (ownPage + request.pageoffset()) * kLeaderboardPageRows;
    page.set_pagestartposition(static_cast<int>(first + 1));
    // An offset that leads above the top gives a negative start. The reply then succeeds without
    // rows.
    if (first >= 0) {
        for (LeaderboardItemData& row : state.records.rows(scope, first, kLeaderboardPageRows))
            *page.add_leaderboard() = std::move(row);
    }
    return true;
}

bool getStandings(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    LeaderboardStandings& standings = *reply.mutable_leaderboardstandings();
    standings.set_levelid(request.levelid());
    standings.set_globalstanding(standingIn(state, request, kGlobalFilter));
    standings.set_localstanding(standingIn(state, request, request.leaderboardfilter()));
    standings.set_friendsstanding(standingIn(state, request, kFriendsFilter));
    return true;
}

bool getDivision(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const Scope scope = scopeOf(request, kGlobalFilter);
    const double reference = request.has_referencedistance() ? scoreOf(request.referencedistance(), Measure::Distance)
                                                             : scoreOf(request.referencetime(), Measure::Time);
    // Division numbers count from 1. Without one, the results better than the reference decide: 23
    // better ones give 23 / 10 = 2, which is division 3.
    const std::int64_t wanted = request.divisionnumber() > 0
                                    ? request.divisionnumber() - 1
                                    : state.records.countBetterThan(scope.board, reference) / kDivisionRows;
    // Held to the last division that has a row: 20 rows end at index 19 / 10 = 1, not 2. An empty
    // board gives index 0.
    const std::int64_t index =
        std::min(wanted, std::max<std::int64_t>(0, state.records.size(scope) - 1) / kDivisionRows);

    DivisionStatus& division = *reply.mutable_divisionstatus();
    division.set_levelid(request.levelid());
    division.set_divisionnumber(static_cast<int>(index + 1));
    for (LeaderboardItemData& row : state.records.rows(scope, index * kDivisionRows, kDivisionRows))
        *division.add_leaderboarditems() = std::move(row);
    return true;
}

bool storeDailyPoints(ServerState& state, const KRMessage& request, KRMessage&)
{
    const auto isKnown = [&](const LeaderboardItemData& item) {
        return state.catalogue.levels.contains(item.levelid());
    };
    // The whole list is checked before the first write, so an unknown level refuses the upload
    // with nothing stored.
    if (!std::ranges::all_of(request.leaderboarditems(), isKnown))
        return false;
    for (const LeaderboardItemData& item : request.leaderboarditems())
        state.database.run("REPLACE INTO dailyPoints VALUES (?1, ?2, ?3)", item.levelid(), item.playerid(),
                           item.points());
    return true;
}

} // namespace server
