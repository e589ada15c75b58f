/*
 * Sends requests through a GameServer client to a server with sample assets and checks the values
 * in the answers, then checks what the calls do once the client is stopped. Reply objects supply
 * the callbacks and keep what arrives, and first() runs tasks until it is there. Some answers feed
 * the next request, so the order of the calls matters.
 */
#include "content/GameEnums.h"
#include "progress/PlayerInfo.h"
#include "tests/online/OnlineTest.h"

#include <gmock/gmock.h>

namespace {

using Requests = OnlineTest;

// Keeps the arguments that a request's callback gets.
template <class Callback>
struct Reply;
// Takes the argument types out of the callback's std::function type, so the stored tuple fits that
// callback. Other types have no definition and do not compile.
template <class... Arguments>
struct Reply<std::function<void(Arguments...)>> {
    // The returned function holds this, so the Reply must stay alive and in place until the answer
    // has come. A second answer replaces the first.
    auto keep()
    {
        return [this](Arguments... arguments) { received.emplace(arguments...); };
    }

    // Returns a copy of the first argument; later ones, such as a status, are read from received.
    // If no answer came, value() throws.
    auto first()
    {
        runTasksUntil([this] { return received.has_value(); });
        return std::get<0>(received.value());
    }

    // Stays without a value until the callback runs, which tells a request that was never answered
    // from one answered with empty values.
    std::optional<std::tuple<Arguments...>> received;
};

TEST_F(Requests, ACupRaceMovesTheRankAndReachesTheLeaderboard)
{
    const std::string me = player->getPlayerId();
    Reply<WcRaceCallback> race;
    client.requestWcRaceReplays("track", "jeep", 0, {}, LevelType::FixedShort, race.keep());
    // An ASSERT, because the lines below index into this reply.
    ASSERT_EQ(race.first()->replays_size(), 3);
    EXPECT_EQ(race.first()->replays(0).framedata().frames_size(), 38 * 5);

    const auto run = std::make_shared<Replay>(sampleRun(me, "track", 35.5f));
    run->set_wcrank(race.first()->racefinishwcranks(0));
    Reply<StoreReplayCallback> stored;
    client.storeReplay(run, false, stored.keep());
    EXPECT_TRUE(run->has_framedata()) << "only a copy is packed";

    Reply<LeaderboardCallback> page;
    client.requestLeaderboardByTime("track", me, kGlobalFilter, {}, page.keep(), 0);
    const LeaderboardItemData row = page.first()->leaderboard(5);
    EXPECT_EQ(row.playerid(), me);
    EXPECT_EQ(row.replayid(), stored.first());
    EXPECT_EQ(row.points(), 350);

    Reply<ReplaysCallback> ghosts;
    client.requestDivisionRaceReplays("track", {31}, {stored.first()}, MessageKind::TimeDivisionGhosts, ghosts.keep());
    ASSERT_EQ(ghosts.first()->size(), 2u);
    // The stored run comes back as the first ghost, with frames that match the sent ones byte for
    // byte.
    EXPECT_EQ(ghosts.first()->front()->framedata().SerializeAsString(), run->framedata().SerializeAsString());
}

TEST_F(Requests, ThatNoScreenSendsAreAnsweredToo)
{
    // Stored first, because the distance requests for "desert" find it: asking for 700 gives this
    // run by "far" at 800.
    client.storeReplay(std::make_shared<Replay>(sampleRun("far", "desert", 1, 800)), true, nullptr);
    Reply<ReplayCallback> replay;
    Reply<ReplaysCallback> nearTime, nearDistance, sessionGhosts;
    Reply<DivisionStatusCallback> division;
    Reply<AvailableTournamentsCallback> open;
    Reply<TournamentStatusCallback> joined, status;
    Reply<CupsCallback> cups;
    client.incrementKey("starts");
    client.requestReplay("track", replay.keep());
    client.requestReplaysByTime("track", {33}, nearTime.keep());
    client.requestReplaysByDistance("desert", {700}, nearDistance.keep());
    client.refreshDistanceDivision("desert", 700, 0, division.keep());
    client.requestCups("sand_cup", "jeep", 0, cups.keep());
    client.getAvailableTournaments(open.keep());
    // open.first() has to wait here, since its tournament id goes into the request. The session id
    // from joined is awaited in the same way below, while the other answers are collected at the
    // end.
    client.enterTournament(open.first()->at(0)->tournamentid(), 0, joined.keep());
    client.getTournamentStatus(joined.first()->sessionid(), status.keep());
    client.requestReplays("track", joined.first()->sessionid(), sessionGhosts.keep());

    EXPECT_TRUE(replay.first()->has_zippedframedata());
    EXPECT_EQ(nearTime.first()->at(0)->time(), 33);
    EXPECT_EQ(nearDistance.first()->at(0)->playerid(), "far");
    EXPECT_EQ(division.first()->leaderboarditems(0).distance(), 800);
    EXPECT_EQ(cups.first()->size(), 3u);
    EXPECT_EQ(status.first()->participants(7).playerid(), player->getPlayerId());
    EXPECT_EQ(sessionGhosts.first()->size(), 3u);
}

TEST_F(Requests, AreAnsweredInsideTheCallWhileOffline)
{
    // Nothing runs tasks between the requests and the checks, so an answer counts only if the
    // callback was called inside the request itself.
    client.stop();
    const auto run = std::make_shared<Replay>(sampleRun("me", "track", 1));
    Reply<StoreReplayCallback> stored;
    Reply<FlagCallback> flag;
    Reply<CreateChallengeCallback> challenge;
    client.storeReplay(run, false, stored.keep());
    client.requestFlag(flag.keep());
    EXPECT_EQ(client.createNewChallenge(run, nullptr, challenge.keep()), -1);

    EXPECT_EQ(stored.received, std::tuple("", -1, RequestStatus::NoReply));
    EXPECT_EQ(flag.received, std::tuple("default"));
    // The refusal is told by the returned -1 alone; the callback is not called.
    EXPECT_FALSE(challenge.received);
}

} // namespace
