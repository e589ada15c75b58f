#include "core/scenes/TransitionManager.h"
#include "engine/io/Clock.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "progress/LeaderboardManager.h"
#include "progress/PlayerInfo.h"
#include "progress/RewardManager.h"
#include "progress/TournamentManager.h"
#include "tests/support/GameTest.h"
#include "tools/drive/screens/SampleRaces.h"
#include "ui/competition/challenges/SocialTab.h"
#include "ui/competition/cups/CupsTab.h"
#include "ui/competition/cups/SkipCupTimerPopup.h"
#include "ui/competition/leaderboards/LeaderboardRow.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"

using namespace engine;
using namespace testing;

class Competition : public MenuTest {
protected:
    template <class Kind>
    static Kind* holderOf(const std::string& path)
    {
        Node* node = &requireVisibleNode(path);
        while (node && !dynamic_cast<Kind*>(node)) {
            node = node->getParent();
        }
        return static_cast<Kind*>(node);
    }

    static void finishCup(float rankBefore, float rankAfter)
    {
        const auto status = std::make_shared<RaceEventStatus>();
        status->add_participants()->set_wcrank(rankBefore);
        PlayerInfo::instance->setWcRank(rankAfter);
        holderOf<CupsTab>("leagueButton")->refreshLeagueSummary(status);
    }

    static RewardManager& rewards() { return *RewardManager::getInstance(); }
};

// The shipped leagues start at ranks 0, 2, 4 and 7.
TEST_F(Competition, TheRankHaltsOnlyWhereTheLeagueReallyChanges)
{
    using Event = RankAnimation::Event;
    struct Case {
        float from, to;
        int changes;
    };
    for (const Case c :
         {Case{0, 1, 0}, {1, 1, 0}, {1.5f, 2, 1}, {1, 8, 1}, {2.005f, 1.99f, 1}, {2.2f, 2, 0}, {0.1f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        RankAnimation rank(c.from, c.to);
        int changes = 0;
        for (int tick = 0; tick < 1000; ++tick) {
            if (rank.advance(0.05f, c.to) == Event::ReachedThreshold) {
                ++changes;
                EXPECT_EQ(rank.advance(1, c.to), Event::None);
                rank.finishLeagueChange();
            }
        }
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(rank.getState(), RankAnimation::State::Idle);
        EXPECT_EQ(rank.getDisplayedRank(), c.to);
    }
}

TEST_F(Competition, AJumpOfTwoLeaguesEndsOnTheCareersLeagueWithBothAchievements)
{
    play("open cups");
    finishCup(1.5f, 4.2f);
    EXPECT_TRUE(findVisibleNode("fullScreenTouchBlocker"));
    EXPECT_EQ(textOf("leagueButton/leagueTitle"), "Copper I");
    runFor(8);
    EXPECT_FALSE(findVisibleNode("fullScreenTouchBlocker"));
    EXPECT_EQ(textOf("leagueButton/leagueTitle"), "Copper III");
    for (const int league : {1, 2, 3}) {
        EXPECT_EQ(PlayerInfo::instance->getAchievement(leagueAchievement(league))->unlocked(), league < 3) << league;
    }
}

TEST_F(Competition, TheCupsPageIsBlockedWhileTheServerIsAway)
{
    play("open cups\nserver stop\nuntil-node offlineBlocker 10\nserver start");
    EXPECT_TRUE(runUntil([] { return !findVisibleNode("offlineBlocker"); }, 60));
}

TEST_F(Competition, SkippingATimerCostsGemsAndOpensTheCup)
{
    play("open cups-super\ntap unlockTimer\nwait 1");
    const int price = std::stoi(textOf("gemPrice"));
    const int gems = PlayerInfo::instance->getDiamonds();
    play("tap gemSkip\nwait 1");
    EXPECT_GT(price, 0);
    EXPECT_EQ(PlayerInfo::instance->getDiamonds(), gems - price);
    EXPECT_EQ(rewards().getSpecialCupRewards().at(0)->state(), static_cast<int>(RewardState::Open));
    EXPECT_FALSE(findVisibleNode("unlockTimer"));
}

TEST_F(Competition, ASkipPopupWhoseTimerEndsAnswersOnce)
{
    using Answer = SkipCupTimerPopup::SkipPopupClosedState;
    const std::string cup = rewards().getSpecialCupRewards().at(0)->id();
    rewards().startCupTimer(cup);
    ASSERT_EQ(rewards().getRewardState(cup), RewardState::TimerRunning);
    PlayerInfo::instance->useDiamonds(PlayerInfo::instance->getDiamonds());
    std::vector<Answer> answers;
    const Handle popup = SkipCupTimerPopup::create(cup, [&](Answer answer) { answers.push_back(answer); });
    popup->show(0);
    play("wait 1\ntap gemSkip\nwait 1\nclock +86400\nwait 1");
    popup->close();
    EXPECT_THAT(answers, ElementsAre(Answer::Closed));
}

TEST_F(Competition, AWonSuperCupGivesOneChestHoweverOftenItIsTapped)
{
    play("open cups-super");
    TransitionManager& queue = *TransitionManager::getInstance();
    const Vec2 wonCup = screenRect(requireVisibleNode("completed")).center();
    queue.startAction([] {});
    for (int i = 0; i < 3; ++i) {
        tap(wonCup);
        runFor(0.3f);
    }
    queue.actionCompleted();
    runFor(1);
    ASSERT_FALSE(queue.isActionQueueEmpty());
    for (int presses = 0; presses < 10 && !queue.isActionQueueEmpty(); ++presses) {
        tap(findVisibleNode("doneButton") ? screenRect(requireVisibleNode("doneButton")).center() : Vec2{20, 320});
        runFor(1.5f);
    }
    EXPECT_TRUE(queue.isActionQueueEmpty());
    EXPECT_EQ(rewards().getSpecialCupRewards().size(), 3u);
    EXPECT_TRUE(findVisibleNode("manualStart"));
}

TEST_F(Competition, ALeaderboardOpensOnThePlayerAndIgnoresOtherBoards)
{
    const auto deliver = [](const char* filter, int firstRank) {
        const auto page = std::make_shared<Leaderboard>();
        page->set_levelid(kSampleTrack);
        page->set_leaderboardfilter(filter);
        page->set_pagestartposition(firstRank);
        for (int i = 0; i < 40; ++i) {
            page->add_leaderboard()->set_playerid(i == 7 ? PlayerInfo::instance->getPlayerId() : "other");
        }
        LeaderboardManager::getInstance()->leaderboardReceived(page);
    };
    play("open leaderboard-track");
    const Node& list = requireVisibleNode("viewRoot");
    const std::size_t poolSize = list.getChildren().size();
    holderOf<TrackLeaderboard>("viewRoot")->selectTab(TrackLeaderboard::kFriendsTab);
    deliver("fi", 900);
    deliver("friends", 501);

    EXPECT_EQ(list.getPositionY(), 550);
    EXPECT_EQ(list.getChildren().size(), poolSize);
    const auto isOwn = [](Node* row) { return row->isVisible() && static_cast<LeaderboardRow*>(row)->getIndex() == 7; };
    const auto own = std::ranges::find_if(list.getChildren(), isOwn);
    ASSERT_NE(own, list.getChildren().end());
    const auto* place = static_cast<Label*>((*own)->getChildByName("pos"));
    EXPECT_EQ(place->getText(), "508.");
    EXPECT_EQ(place->getTextColor(), (Color4{235, 170, 8}));
}

TEST_F(Competition, ATournamentPaysItsLadderPointsOnce)
{
    const int before = PlayerInfo::instance->getLadderPoints();
    play("open tournament-final");
    const int gained = std::stoi(textOf("ladderPoints"));
    play("tap refreshButton\nwait 1");
    EXPECT_NE(gained, 0);
    EXPECT_EQ(std::stoi(textOf("ladderPoints")), gained);
    EXPECT_EQ(PlayerInfo::instance->getLadderPoints(), before + gained);
}

TEST_F(Competition, AChallengeIsDismissedOnlyAfterAYes)
{
    play("open challenges");
    const std::string id = sampleChallenge(kSampleTrack)->challengeid();
    PlayerInfo::instance->addRecentChallenge(id);
    holderOf<ListView>("dismissButton")->jumpToPercent(100);
    play("wait 0.1\ntap dismissButton\nwait 1\ntap no\nwait 1");
    EXPECT_THAT(PlayerInfo::instance->getRecentChallenges(), ElementsAre(id));
    play("tap dismissButton\nwait 1\ntap yes\nwait 1");
    EXPECT_THAT(PlayerInfo::instance->getRecentChallenges(), IsEmpty());
    EXPECT_FALSE(findVisibleNode("dismissButton"));
}
