/*
 * Checks the tournament rules that the game works out for itself: points, ladder points, the draw
 * of levels, attempts and the list shown without a server. The fixture defines a single
 * tournament, "open", and a points table of three places. Tests then join it with a status written
 * as text, handed over as if a server had replied, and read the results from the manager or from
 * the player's active tournaments.
 */
#include "content/GameData.h"
#include "progress/TournamentManager.h"
#include "tests/support/CareerTest.h"

using namespace testing;

namespace {

class Tournaments : public CareerTest {
protected:
    void SetUp() override
    {
        CareerTest::SetUp();
        GameData::getInstance()->tournamentPoints = {10, 6, 3};
        // It asks for one race more than its pool has.
        tournaments.initTournaments(R"({"tournaments": [{"id": "open", "name": "", "description": "", "icon": "",
            "tournamentDurationMinutes": 30, "joinWindowDurationMinutes": 20, "raceAttempts": 2, "raceCount": 3,
            "raceIdPool": ["amber_track1", "amber_track2"]}]})");
    }

    // The extra fields are appended to the message text, so a test can add participants and
    // results to the same session "s".
    TournamentManager::Status join(const std::string& fields = "")
    {
        auto status = messageOf<TournamentStatus>("tournamentId: 'open' sessionId: 's' endTimeStamp: 7 " + fields);
        tournaments.joinedToTournament(status, 0, RequestStatus::Ok);
        return status;
    }

    TournamentManager& tournaments = *TournamentManager::getInstance();
};

} // namespace

TEST_F(Tournaments, ALargeFieldExtendsThePointsTableUpwards)
{
    // Five drivers are two more than the table has places, so 12 and 14 go on top and the last
    // three still get 10, 6 and 3. A field of two reads the table from its start.
    const int expected[] = {14, 12, 10, 6, 3};
    for (int place = 0; place < 5; ++place)
        EXPECT_EQ(TournamentManager::getTournamentPoints(place, 5), expected[place]);
    EXPECT_EQ(TournamentManager::getTournamentPoints(1, 2), 6);
    GameData::getInstance()->tournamentPoints.clear();
    EXPECT_EQ(TournamentManager::getTournamentPoints(0, 5), 0);
}

TEST_F(Tournaments, FinishersComeFirstAndPointsAddUpForTeamsAndTheLadder)
{
    const auto status = join(R"(minLadderPoints: 20 maxLadderPoints: 100 teams { id: "red" points: 99 }
        participants { playerId: "short" teamId: "red" } participants { playerId: "far" }
        participants { playerId: "done" teamId: "red" }
        raceResults { playerId: "short" levelId: "amber_track1" time: 5 distance: 50 finishingStatus: 2 }
        raceResults { playerId: "far" levelId: "amber_track1" time: 9 distance: 90 finishingStatus: 1 }
        raceResults { playerId: "done" levelId: "amber_track1" time: 40 }
        raceResults { playerId: "done" levelId: "amber_track2" time: 40 })");
    struct Case {
        const char* id;
        int points;
        int ladderPoints;
    };
    // On the first track "done" finishes and gets 10, although its time is the longest; "far" gets
    // 6 and "short" 3 by distance. Alone on the second track, "done" gets 10 more. Ladder points
    // go by place and not by points: the middle one of three gets 20 + 80 / 2 = 60.
    for (const Case c : {Case{"done", 20, 100}, {"far", 6, 60}, {"short", 3, 20}}) {
        EXPECT_EQ(TournamentManager::getTotalPoints(c.id, status), c.points) << c.id;
        EXPECT_EQ(TournamentManager::getLadderPoints(c.id, status), c.ladderPoints) << c.id;
    }
    // The team's sum is 20 + 3, which replaces the 99 that was sent.
    EXPECT_EQ(status->teams(0).points(), 23);
}

TEST_F(Tournaments, TheDrawRepeatsNoLevelAndStopsWhenThePoolIsEmpty)
{
    const TournamentDefinition& open = *tournaments.getDefinition("open");
    // Both calls must work from the same draw for 7, since two independent draws could name one
    // level twice. The order is left open.
    EXPECT_THAT((std::array{open.getLevelIdWithRaceIndex(7, 0), open.getLevelIdWithRaceIndex(7, 1)}),
                UnorderedElementsAre("amber_track1", "amber_track2"));
    EXPECT_EQ(open.getRace(2, 7), nullptr);
    EXPECT_EQ(open.getLevelIdWithRaceIndex(7, -1), "");
}

TEST_F(Tournaments, OnlyABrokenStatusFromTheServerCostsTheJoinedOnes)
{
    join();
    tournaments.consumeAttemptWithSessionId("s", 1);
    // The races are numbered 0 to 2, so index 3 takes no attempt from any of them.
    tournaments.consumeAttempt("open", 3);
    const auto broken = std::make_shared<TournamentStatus>();
    tournaments.joinedToTournament(broken, 0, RequestStatus::Failed);
    // A failed join and a missing reply both leave the joined tournament alone; only the failed
    // update further down removes it.
    tournaments.updateStatus(broken, 0, RequestStatus::NoReply);
    ASSERT_TRUE(player().getActiveTournament("open"));
    EXPECT_THAT(player().getActiveTournament("open")->remainingattempts(), ElementsAre(2, 1, 2));

    tournaments.updateStatus(broken, 0, RequestStatus::Failed);
    EXPECT_FALSE(player().getActiveTournament("open"));
}

TEST_F(Tournaments, OfflineTheListHoldsPlaceholdersAndAJoinedOneOnlyOnce)
{
    TournamentManager::StatusList listed;
    tournaments.onAvailableTournaments.addHandler([&](const auto& list) { listed = list; });
    tournaments.refreshAvailableTournaments();
    runFrames();
    ASSERT_THAT(listed, SizeIs(1));
    const long midnight = kStartTime - kStartTime % 86400 + 86400;
    EXPECT_EQ(listed[0]->endtimestamp(), midnight);
    // Joining is open for 20 of the 30 minutes, so it closes 10 minutes, or 600 seconds, before
    // the end.
    EXPECT_EQ(listed[0]->joinendtimestamp(), midnight - 600);

    const auto joined = join();
    tournaments.refreshAvailableTournaments();
    runFrames();
    // The joined status takes the place of the placeholder for the same tournament.
    EXPECT_THAT(listed, ElementsAre(joined));
}
