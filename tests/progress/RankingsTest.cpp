/*
 * Checks how received leaderboard pages and division runs turn into rows, positions and ghosts.
 * Leaderboards hands pages straight to its manager and reads rows back one index at a time, while
 * Divisions hands over a status and gathers what its manager announces. Both work on the managers'
 * shared instances, so a test has to deliver its data before it asks, and a later delivery can
 * change the answers.
 */
#include "progress/DivisionManager.h"
#include "progress/LeaderboardManager.h"
#include "tests/support/CareerTest.h"

using namespace testing;

namespace {

using RowStatus = LeaderboardManager::RowStatus;
const std::string kTrack = "amber_track1";

class Leaderboards : public CareerTest {
protected:
    // Each row's points are its index.
    void receive(int offset, int rows = 40)
    {
        const auto page = messageOf<Leaderboard>("leaderboardFilter: 'global' levelId: '" + kTrack + "'");
        page->set_pageoffset(offset);
        // A page before the first is filled towards its lower edge, so a short one lacks its
        // topmost rows: offset -2 with 3 rows starts at 40 * -1 - 3 = -43 and holds the rows -43
        // to -41.
        const int first = offset < 0 ? 40 * (offset + 1) - rows : 40 * offset;
        for (int i = 0; i < rows; ++i)
            page->add_leaderboard()->set_points(first + i);
        boards.leaderboardReceived(page);
    }

    // The row found lands in the member row, which is worth reading only after Copied.
    RowStatus ask(int index, const char* filter = "global")
    {
        return boards.getLeaderboardRow(kTrack, filter, index, row);
    }

    LeaderboardManager& boards = *LeaderboardManager::getInstance();
    LeaderboardItemData row;
};

class Divisions : public CareerTest {
protected:
    Divisions()
    {
        // Null answers are kept too, so a test can check what was announced, how often and in
        // which order.
        divisions.onDivisionStatus.addHandler([this](const auto& status) { answers.push_back(status); });
    }

    // Runs of 30, 31, 32... seconds, with the replays "0", "1", "2"...
    DivisionManager::Status receive(int rows)
    {
        auto status = messageOf<DivisionStatus>("divisionNumber: 4 levelId: '" + kTrack + "'");
        for (int i = 0; i < rows; ++i) {
            LeaderboardItemData* run = status->add_leaderboarditems();
            run->set_time(30.0f + i);
            run->set_replayid(std::to_string(i));
        }
        divisions.statusReceived(status);
        return status;
    }

    std::vector<std::string> ghosts()
    {
        std::vector<std::string> replayIds;
        std::vector<float> values;
        divisions.getDivisionRaceReplayInfo(kTrack, replayIds, values);
        return replayIds;
    }

    DivisionManager& divisions = *DivisionManager::getInstance();
    std::vector<DivisionManager::Status> answers;
};

} // namespace

TEST_F(Leaderboards, RowsAreFoundAboveAndBelowTheFirstPage)
{
    receive(0);
    receive(1, 5);
    receive(-1);
    receive(-2, 3);
    for (const int index : {0, 39, 40, 44, -1, -40, -41, -43}) {
        ASSERT_EQ(ask(index), RowStatus::Copied) << index;
        EXPECT_EQ(row.points(), index);
    }
    // Short pages mark the ends: the 5 rows at offset 1 stop at 44 and the 3 at offset -2 at -43,
    // so a row beyond them is Unavailable and not Loading.
    EXPECT_EQ(ask(45), RowStatus::Unavailable);
    EXPECT_EQ(ask(-44), RowStatus::Unavailable);
    EXPECT_EQ(ask(0, "friends"), RowStatus::Unavailable);
}

TEST_F(Leaderboards, AFailedPageStopsLoadingAndSparesTheRest)
{
    receive(0);
    int updates = 0;
    boards.onCacheUpdated.addHandler([&](LeaderboardCache&) { ++updates; });
    // The one page held is full, so more rows may follow it and row 85 is worth a request, which
    // fails while the frames run.
    EXPECT_EQ(ask(85), RowStatus::Loading);
    boards.refreshLeaderboard(kTrack, "global");
    boards.refreshLeaderboard(kTrack, "friends");
    runFrames();
    EXPECT_EQ(ask(85), RowStatus::Unavailable);
    EXPECT_EQ(ask(0), RowStatus::Copied);
    EXPECT_FALSE(boards.getCache(kTrack, "friends"));
    EXPECT_EQ(updates, 0);
}

TEST_F(Leaderboards, ACacheGoesStaleAndItsFirstPageStartsItAnew)
{
    receive(0);
    receive(1);
    passTime(199);
    EXPECT_EQ(ask(40), RowStatus::Copied);
    passTime(1);
    EXPECT_EQ(ask(40), RowStatus::Unavailable);
    receive(0);
    // Page 1 has to go with the old cache, or this row would still be Copied.
    EXPECT_EQ(ask(40), RowStatus::Loading);
}

TEST_F(Leaderboards, ThePlayerStandsBeforeTheFirstRowThatIsNoBetter)
{
    const auto page = messageOf<Leaderboard>(
        "levelId: 'amber_track1' leaderboard: [{time: 38.2}, {time: 40.9}, {time: 41.5}, {time: 39}]");
    EXPECT_EQ(LeaderboardManager::getPlayerPosition(page), 99);
    setPersonalBest(kTrack, 41, 500);
    // Of the times, 38.2 and 40.9 beat 41 and 41.5 does not, which makes the third place. The 39
    // after it changes nothing, as the search has already stopped.
    EXPECT_EQ(LeaderboardManager::getPlayerPosition(page), 3);
}

TEST_F(Divisions, OfflineOnlyACachedStatusIsAnswered)
{
    setPersonalBest(kTrack, 20, 500);
    divisions.refreshDivisionStatus(kTrack);
    const auto status = receive(3);
    divisions.refreshDivisionStatus(kTrack);
    // The null answers the first refresh, when nothing is cached. The last answer is the very
    // object received, not a second status.
    EXPECT_THAT(answers, ElementsAre(nullptr, status, status));
    EXPECT_EQ(player().getDivisionForLevel(kTrack), 4);
}

TEST_F(Divisions, GhostsAreTheRunAheadTheMiddleAndTheTop)
{
    player().setStars(kTrack, 3);
    receive(10);
    EXPECT_THAT(ghosts(), ElementsAre("0")) << "without a personal best the other rows do not exist";
    setPersonalBest(kTrack, 36.5f, 500);
    // The run just ahead of 36.5 seconds is the one of 36, replay "6".
    EXPECT_THAT(ghosts(), ElementsAre("6", "4", "0"));
    setPersonalBest(kTrack, 30.5f, 500);
    // Now the run ahead is also the top one, and it is listed only once.
    EXPECT_THAT(ghosts(), ElementsAre("0"));
}
