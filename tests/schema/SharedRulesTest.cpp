/*
 * Checks the tally of challenge attempts and the draw of tournament races on their own, with small
 * made-up results and level names.
 */
#include "engine/protobuf/ChallengeTally.h"
#include "engine/protobuf/TournamentDraw.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <gmock/gmock.h>

namespace {

struct Result {
    float time;
    float distance;
    bool finished;
};

Replay runOf(Result result)
{
    Replay run;
    run.set_time(result.time);
    run.set_distance(result.distance);
    // Status 0 marks a finish and 2 a crash, which keeps a 4-second crash from beating a 29-second
    // finish.
    run.set_finishingstatus(result.finished ? 0 : 2);
    return run;
}

TEST(ChallengeTally, CountsEachPlayerOnceByTheBestAttempt)
{
    struct Case {
        const char* what;
        bool distanceLevel;
        Result challenger;
        std::vector<Result> attempts;
        int wins, losses;
        float bestTime;
    };
    // A tie in time goes to the attempt, a tie in distance to the challenger. A crash still counts
    // on a distance level, but on a time level it leaves the best time at 99999.
    const Case cases[] = {
        {"a loss becomes a win", false, {30, 0, true}, {{35, 0, true}, {29, 0, true}, {40, 0, true}}, 1, 0, 29},
        {"a tie wins, once", false, {30, 0, true}, {{30, 0, true}, {28, 0, true}}, 1, 0, 28},
        {"a quick crash is no best", false, {30, 0, true}, {{4, 0, false}, {29, 0, true}}, 1, 0, 29},
        {"only crashes", false, {5, 0, false}, {{4, 0, false}, {3, 0, false}}, 0, 1, 99999},
        {"any finish beats a crash", false, {5, 0, false}, {{60, 0, true}, {50, 0, true}}, 1, 0, 50},
        {"a tie in distance loses", true, {9, 500, false}, {{7, 500, false}, {6, 100, false}}, 0, 1, 7},
        {"farther wins", true, {9, 500, false}, {{7, 400, false}, {8, 501, false}}, 1, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Challenge challenge;
        *challenge.mutable_challengerreplay() = runOf(c.challenger);
        // One challenge collects a case's attempts in order: against 30, 35 is a loss, 29 turns it
        // into a win and 40 changes nothing.
        for (const Result attempt : c.attempts)
            tallyChallengeAttempt(challenge, runOf(attempt), c.distanceLevel);
        EXPECT_EQ(challenge.totalwins(), c.wins);
        EXPECT_EQ(challenge.totallosses(), c.losses);
        EXPECT_EQ(challenge.yourbest().time(), c.bestTime);
    }
}

TEST(TournamentDraw, FollowsTheSeedAndNeverRepeatsALevel)
{
    const std::vector<std::string> pool = {"a", "b", "c", "d", "e", "f"};
    // Nine races asked of six levels give those six once each, not an error or a repeat.
    EXPECT_THAT(drawTournamentRaces(pool, 9, 1), testing::UnorderedElementsAreArray(pool));
    EXPECT_EQ(drawTournamentRaces(pool, 4, 1).size(), 4u);
    EXPECT_EQ(drawTournamentRaces(pool, 4, 1), drawTournamentRaces(pool, 4, 1));
    EXPECT_NE(drawTournamentRaces(pool, 4, 1), drawTournamentRaces(pool, 4, 2));
}

} // namespace
