/*
 * Runs the cup, leaderboard, tournament and challenge screens against a test career. A test opens
 * a screen with a play() script, then taps it, hands it a server reply or calls its scene object
 * directly. Frames have to run between such a step and the check when the screen answers over
 * time. What the screen shows is then compared with the state that the progress singletons hold.
 * That state is changed by the screens themselves, so balances are read before the step under test
 * and compared as differences.
 */
#include "content/GameData.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/Display.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/SceneStack.h"
#include "engine/ui/ListView.h"
#include "platform/HostEntries.h"
#include "progress/LeaderboardManager.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "progress/TournamentManager.h"
#include "server/ServerState.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogCapture.h"
#include "tools/drive/screens/SampleRaces.h"
#include "ui/competition/challenges/SocialTab.h"
#include "ui/competition/cups/CupsTab.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/competition/cups/SkipCupTimerPopup.h"
#include "ui/competition/leaderboards/LeaderboardRow.h"
#include "ui/competition/leaderboards/TrackLeaderboard.h"
#include "ui/competition/tournaments/TournamentListScene.h"
#include "ui/competition/tournaments/TournamentScene.h"
#include "ui/menus/MainMenuSelectLevel.h"

#include <algorithm>
#include <iterator>
#include <set>

using namespace engine;
using namespace testing;

// The helpers reach from a node on the screen to the object behind it, and stage the end of a cup
// without driving a race.
class Competition : public MenuTest {
protected:
    // Climbs from the node at the path, that node included, to the nearest ancestor of the wanted
    // kind. The node has to be visible already. With no such ancestor the loop runs off the root
    // and the result is null, which the callers that use it at once do not expect.
    template <class Kind>
    static Kind* holderOf(const std::string& path)
    {
        Node* node = &requireVisibleNode(path);
        while (node && !dynamic_cast<Kind*>(node)) {
            node = node->getParent();
        }
        // The loop stops only at null or at a node that passed the dynamic_cast, so no second
        // check of the type is needed.
        return static_cast<Kind*>(node);
    }

    // Feeds the cups tab both ends of a rank change: the old rank comes from the status's
    // participant, the new one from the career. The career is set first, so that it already holds
    // the new rank when the summary refreshes. The cups page must be open, since the tab is found
    // through its league button.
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
    // The changes are halts, not starts passed: 1 to 8 passes the starts 2, 4 and 7 but halts
    // once. A start belongs to its own league, so 1.5 to 2 halts, while 2.2 to 2 does not. Falling
    // from 2.005 to 1.99 leaves the league and halts, small as the step is.
    struct Case {
        float from, to;
        int changes;
    };
    for (const Case c :
         {Case{0, 1, 0}, {1, 1, 0}, {1.5f, 2, 1}, {1, 8, 1}, {2.005f, 1.99f, 1}, {2.2f, 2, 0}, {0.1f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        RankAnimation rank(c.from, c.to);
        int changes = 0;
        // The loop goes on after a halt and covers 1000 * 0.05 = 50 units of time, so a second,
        // unwanted halt would be counted too.
        for (int tick = 0; tick < 1000; ++tick) {
            if (rank.advance(0.05f, c.to) == Event::ReachedThreshold) {
                ++changes;
                // While the rank is halted even a large step reports nothing; it moves on only
                // after finishLeagueChange().
                EXPECT_EQ(rank.advance(1, c.to), Event::None);
                rank.finishLeagueChange();
            }
        }
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(rank.getState(), RankAnimation::State::Idle);
        // The comparison is exact: the animation has to land on the target itself, not merely near
        // it.
        EXPECT_EQ(rank.getDisplayedRank(), c.to);
    }
}

// Rank 1.5 lies in the league from 0 and 4.2 in the one from 4, so the league that starts at 2 is
// jumped over.
TEST_F(Competition, AJumpOfTwoLeaguesEndsOnTheCareersLeagueWithBothAchievements)
{
    play("open cups");
    finishCup(1.5f, 4.2f);
    // No frame has run since the refresh: touches are blocked from the start, and the title still
    // names the old league.
    EXPECT_TRUE(findVisibleNode("fullScreenTouchBlocker"));
    EXPECT_EQ(textOf("leagueButton/leagueTitle"), "Copper I");
    runFor(8);
    EXPECT_FALSE(findVisibleNode("fullScreenTouchBlocker"));
    EXPECT_EQ(textOf("leagueButton/leagueTitle"), "Copper III");
    for (const int league : {1, 2, 3}) {
        // Leagues 1 and 2 start at 2 and 4, both reached by 4.2, so the skipped league is rewarded
        // as well. League 3 starts at 7 and stays locked.
        EXPECT_EQ(PlayerInfo::instance->getAchievement(leagueAchievement(league))->unlocked(), league < 3) << league;
    }
}

TEST_F(Competition, TheCupsPageIsBlockedWhileTheServerIsAway)
{
    // The script waits for the blocker before it starts the server again. Without that, the check
    // below could pass before the page had noticed the loss.
    play("open cups\nserver stop\nuntil-node offlineBlocker 10\nserver start");
    EXPECT_TRUE(runUntil([] { return !findVisibleNode("offlineBlocker"); }, 60));
}

TEST_F(Competition, SkippingATimerCostsGemsAndOpensTheCup)
{
    play("open cups-super\ntap unlockTimer\nwait 1");
    // Price and balance are both read before the tap that spends the gems.
    const int price = std::stoi(textOf("gemPrice"));
    const int gems = PlayerInfo::instance->getDiamonds();
    play("tap gemSkip\nwait 1");
    // With a price of 0 the balance check below would pass although nothing had been paid.
    EXPECT_GT(price, 0);
    EXPECT_EQ(PlayerInfo::instance->getDiamonds(), gems - price);
    EXPECT_EQ(rewards().getSpecialCupRewards().at(0)->state(), static_cast<int>(RewardState::Open));
    EXPECT_FALSE(findVisibleNode("unlockTimer"));
}

// While the popup waits on the shop's question or on a video, the timer ends and the popup closes.
TEST_F(Competition, ASkipPopupWhoseTimerEndsAnswersOnce)
{
    using Answer = SkipCupTimerPopup::SkipPopupClosedState;
    const std::string cup = rewards().getSpecialCupRewards().at(0)->id();
    const auto videoSkipsLeft = [] {
        return PlayerInfo::instance->getGameStatus()->rewardmanagerstatus().videoskipspecialcupsremaining();
    };
    // Spends every gem, so that the gem skip cannot be paid for and leads to the shop's question
    // instead.
    PlayerInfo::instance->useDiamonds(PlayerInfo::instance->getDiamonds());
    for (const char* skip : {"gemSkip", "videoSkip"}) {
        SCOPED_TRACE(skip);
        // The first round leaves the cup open, so each round starts the timer afresh and checks
        // that it runs.
        rewards().startCupTimer(cup);
        ASSERT_EQ(rewards().getRewardState(cup), RewardState::TimerRunning);
        ASSERT_TRUE(rewards().isVideoSkipCupsAvailable(cup));
        // The count is taken before the popup opens, to show later that an unfinished video uses
        // up no skip.
        const int skipsBefore = videoSkipsLeft();
        std::vector<Answer> answers;
        // The handle keeps the popup usable after it has closed by itself; close() is called on it
        // once more below.
        const Handle popup = SkipCupTimerPopup::create(cup, [&](Answer answer) { answers.push_back(answer); });
        popup->show(0);
        // The clock jumps 86400 seconds, one day, while the popup still waits for its answer,
        // which ends the timer under it.
        play("wait 1\ntap " + std::string(skip) + "\nwait 0.5\nclock +86400\nwait 5");
        popup->close();
        host_entry::notifyVideoAdRewardReceived(1); // a late report of the video
        runFor(0.5f);
        // The timer's end, the extra close() and the late video report together give a single
        // answer, and it is not a skip.
        EXPECT_THAT(answers, ElementsAre(Answer::Closed));
        EXPECT_EQ(videoSkipsLeft(), skipsBefore);
        EXPECT_EQ(rewards().getRewardState(cup), RewardState::Open);
        play("tap 20 320\nwait 1"); // away with the shop's question
    }
}

TEST_F(Competition, AWonSuperCupGivesOneChestHoweverOftenItIsTapped)
{
    play("open cups-super");
    TransitionManager& queue = *TransitionManager::getInstance();
    // The spot is remembered once, so that the later taps land there whatever has become of the
    // node.
    const Vec2 wonCup = screenRect(requireVisibleNode("completed")).center();
    // An empty action occupies the queue, so whatever the taps ask for has to wait. That leaves
    // the won cup on the page to be tapped three times.
    queue.startAction([] {});
    for (int i = 0; i < 3; ++i) {
        tap(wonCup);
        runFor(0.3f);
    }
    // Ends the empty action, and what the taps have queued can begin.
    queue.actionCompleted();
    runFor(1);
    // An empty queue here would skip the loop below, and the test would go on without having seen
    // a chest.
    ASSERT_FALSE(queue.isActionQueueEmpty());
    // Presses the done button where there is one and a plain spot elsewhere. The limit of ten
    // makes a queue that never empties fail the test instead of hanging it.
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
    // Builds a page of 40 places with the player at index 7 and hands it to the manager as a
    // server reply, so that filter and first rank are all that tells the pages apart.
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
    // Taken before the 40 entries arrive, to show that the list refills its rows instead of adding
    // one for each entry.
    const std::size_t poolSize = list.getChildren().size();
    holderOf<TrackLeaderboard>("viewRoot")->selectTab(TrackLeaderboard::kFriendsTab);
    deliver("fi", 900);
    deliver("global", 300); // late, for the tab that was left
    deliver("friends", 501);

    EXPECT_EQ(list.getPositionY(), 550);
    EXPECT_EQ(list.getChildren().size(), poolSize);
    // Hidden rows are passed over, since an index counts only for a row that is in use.
    const auto isOwn = [](Node* row) { return row->isVisible() && static_cast<LeaderboardRow*>(row)->getIndex() == 7; };
    const auto own = std::ranges::find_if(list.getChildren(), isOwn);
    ASSERT_NE(own, list.getChildren().end());
    const auto* place = static_cast<Label*>((*own)->getChildByName("pos"));
    // The friends page starts at 501, and 501 + 7 = 508. The other two pages would have given 907
    // or 307.
    EXPECT_EQ(place->getText(), "508.");
    EXPECT_EQ(place->getTextColor(), (Color4{235, 170, 8}));
}

TEST_F(Competition, ALeaderboardWhoseRequestWasLostAsksAgainWhenTheServerIsBack)
{
    // The server stops before the board opens, so the board's first request cannot be answered.
    play("server stop\nwait 1\nopen leaderboard-points\nwait 1");
    const std::string loading = localized("SPINNER SPINNING...");
    ASSERT_EQ(textOf("emptyInfo"), loading);
    // Nothing is tapped after the restart: the board has to repeat its request by itself within
    // these 40 seconds.
    play("server start\nwait 40");
    EXPECT_NE(textOf("emptyInfo"), loading);
    // The text alone could also change to a failure message; the filled cache shows that an answer
    // really came.
    EXPECT_TRUE(LeaderboardManager::getInstance()->getCache(LeaderboardManager::kRankKey, kGlobalFilter));
}

TEST_F(Competition, ATournamentPaysItsLadderPointsOnce)
{
    // Read before the scene opens, because opening a finished tournament is what pays the points.
    const int before = PlayerInfo::instance->getLadderPoints();
    play("open tournament-final");
    const int gained = std::stoi(textOf("ladderPoints"));
    play("tap refreshButton\nwait 1");
    // With a gain of 0, being paid once and being paid twice would look the same.
    EXPECT_NE(gained, 0);
    EXPECT_EQ(std::stoi(textOf("ladderPoints")), gained);
    // The refresh shows the result a second time. A gain of 12 must leave the career at before +
    // 12, not at before + 24.
    EXPECT_EQ(PlayerInfo::instance->getLadderPoints(), before + gained);
}

TEST_F(Competition, AChallengeIsDismissedOnlyAfterAYes)
{
    play("open challenges");
    const std::string id = sampleChallenge(kSampleTrack)->challengeid();
    PlayerInfo::instance->addRecentChallenge(id);
    // The button can count as visible while it lies outside the scrolled view, so the list jumps
    // to its end before the tap.
    holderOf<ListView>("dismissButton")->jumpToPercent(100);
    play("wait 0.1\ntap dismissButton\nwait 1\ntap no\nwait 1");
    EXPECT_THAT(PlayerInfo::instance->getRecentChallenges(), ElementsAre(id));
    play("tap dismissButton\nwait 1\ntap yes\nwait 1");
    EXPECT_THAT(PlayerInfo::instance->getRecentChallenges(), IsEmpty());
    EXPECT_FALSE(findVisibleNode("dismissButton"));
}

TEST_F(Competition, ACupStartedInTheTopLeagueEndsOnTheCareersLeague)
{
    play("open cups");
    // Both ranks lie above 7, the last start, so there is no change of league to halt for and the
    // blocker stays away.
    finishCup(7.5f, 8.5f);
    EXPECT_FALSE(findVisibleNode("fullScreenTouchBlocker"));
    runFor(1);
    // The title is looked up for rank 8, which shares the top league with 8.5.
    EXPECT_EQ(textOf("leagueButton/leagueTitle"), GameData::getInstance()->getLeagueByRank(8)->getLocalizedTitle());
}

TEST_F(Competition, ASuperCupRowFollowsItsRewardOnlyWhileOnStage)
{
    RewardStatus* reward = rewards().getSpecialCupRewards().at(0);
    const std::string id = reward->id();
    const Handle row = RaceEventDelegate::create(RaceEventManager::getInstance()->getDefinition(id), nullptr, true);
    scenes().getRunningScene()->addChild(row);
    Node* vehicle = Utils::findChildByName(row, "vehicle");
    // The second round sets Open on a reward that is open already, so the row must refresh even
    // when only the vehicle differs.
    for (const char* vehicleId : {"jeep", ""}) {
        reward->set_vehicleid(vehicleId);
        rewards().setRewardState(reward, RewardState::Open);
        EXPECT_EQ(vehicle->isVisible(), *vehicleId != 0) << vehicleId;
    }

    // The career loses the reward, as when another one replaces it, and the row leaves the page.
    rewards().resetReward(id);
    row->removeFromParent(false);
    rewards().addReward(id, RewardType::SpecialCup, RewardState::Open, 0);
    // The reward is looked up again by its id, since the pointer from the start belongs to the one
    // that was reset. A row that still listened off stage would now show its completed mark.
    rewards().setRewardState(rewards().getReward(id), RewardState::Won);
    EXPECT_FALSE(Utils::findChildByName(row, "completed")->isVisible());
}

TEST_F(Competition, TheTournamentListSkipsWhatItCannotShow)
{
    play("open tournament-list");
    auto* list = dynamic_cast<TournamentListScene*>(scenes().getRunningScene());
    ASSERT_TRUE(list);
    const auto unknown = std::make_shared<TournamentStatus>();
    unknown->set_tournamentid("unknown");

    // After real cards, a status without a definition makes none, and an empty carousel has no selection to open.
    for (const TournamentManager::StatusList& statuses :
         {TournamentManager::getInstance()->getAvailableTournaments(), TournamentManager::StatusList{unknown}, {}}) {
        list->populateTournamentList(statuses);
        runFor(0.5f);
    }
    play("tap nextButton\nwait 1");
    // With nothing selected the button leads to no other scene and opens no question.
    EXPECT_EQ(scenes().getRunningScene(), list);
    EXPECT_FALSE(findVisibleNode("yesButton"));
    EXPECT_FALSE(findVisibleNode("requirements"));
}

TEST_F(Competition, ATournamentShowsAtMostFourRacesAndOnlyItsOwnStatus)
{
    play("open tournament");
    auto* tournament = dynamic_cast<TournamentScene*>(scenes().getRunningScene());
    ASSERT_TRUE(tournament);
    const std::string id = TournamentManager::getInstance()->getAvailableTournaments().at(0)->tournamentid();
    TournamentManager::Status status;
    // Waits for the session and the standings, as the count taken next would otherwise miss rows
    // still to come.
    ASSERT_TRUE(runUntil([&] {
        status = TournamentManager::getInstance()->getTournamentStatus(id);
        return status && status->has_sessionid() && findVisibleNode("totalStandings");
    }));
    const std::size_t standings = requireVisibleNode("totalStandings").getChildren().size();

    // The copy differs in its id and has five more participants, so the standings would grow if
    // the scene took it for its own.
    const auto other = std::make_shared<TournamentStatus>(*status);
    other->set_tournamentid("other");
    for (int i = 0; i < 5; ++i) {
        other->add_participants()->set_playerid("stranger" + std::to_string(i));
    }
    tournament->updateStatus(other);
    EXPECT_EQ(requireVisibleNode("totalStandings").getChildren().size(), standings);

    // This changes the manager's own definition, and the scene is then updated to meet six races
    // with room for four.
    TournamentManager::getInstance()->getDefinition(id)->raceCount = 6;
    tournament->updateStatus(status);
    // Races count from 0 here and from 1 in the node names. 5, 4 and -1 are out of range and must
    // do no harm; 3 is the last valid one and marks race4.
    for (const int race : {5, 4, -1, 3}) {
        tournament->raceSelectedEvent(race);
    }
    runFor(0.5f);
    EXPECT_TRUE(findVisibleNode("race4/selected"));
    EXPECT_FALSE(findVisibleNode("race1/selected"));
}

TEST_F(Competition, ChallengesArePlacedOnceAndRecentOnesUnderTheirOwnHeader)
{
    SocialTab* page = SocialTab::create(nullptr);
    scenes().getRunningScene()->addChild(page);
    // Flattens the page into its order on screen: the text of each visible header, and "item" for
    // each challenge. One comparison then covers count, order and grouping.
    const auto contents = [page] {
        std::vector<std::string> seen;
        for (Node* item : findNode<ListView>(page, "grid")->getItems()) {
            if (Node* header = Utils::findChildByName(item, "header"); header && header->isVisible()) {
                seen.push_back(shownText(*header));
            }
            Utils::foreachNodeWithName(item, "challengerName", [&](Node*) { seen.emplace_back("item"); });
        }
        return seen;
    };

    // The local server answers in real time, however quickly the frames run; a fetch clears the page first.
    const auto fetched = [&] {
        // Because a fetch clears the page, a first item proves that a new reply has come. The
        // extra second leaves time for the replies after it.
        const bool answered = runUntil([&] { return std::ranges::count(contents(), "item") > 0; });
        runFor(1);
        return answered;
    };

    // A second fetch before the replies of the first: each challenge comes once.
    page->fetchAll();
    ASSERT_TRUE(fetched());
    const std::vector<std::string> once = contents();
    page->fetchAll();
    page->fetchAll();
    ASSERT_TRUE(fetched());
    EXPECT_EQ(contents(), once);

    // The recent reply comes after the featured items have been placed. With the server away, the fetch's own request
    // fails; that answer is awaited, so that it cannot land after the replies below, however slowly the machine runs.
    LogCapture log;
    play("server stop\nwait 1");
    page->fetchAll();
    ASSERT_TRUE(runUntil([&] { return log.logged("Featured challenges request failed."); }));
    const auto challenges = [](std::initializer_list<const char*> ids) {
        auto list = std::make_shared<std::vector<std::shared_ptr<Challenge>>>();
        for (const char* id : ids) {
            // The samples share one track, so each gets an id of its own to count as a separate
            // challenge.
            list->push_back(sampleChallenge(kSampleTrack));
            list->back()->set_challengeid(id);
        }
        return list;
    };
    page->featuredChallengesReceived(challenges({"a", "b"}), 0, RequestStatus::Ok);
    runFor(0.5f);
    page->recentChallengesReceived(challenges({"c"}), 0, RequestStatus::Ok);
    runFor(0.5f);
    EXPECT_THAT(contents(), ElementsAre("FEATURED CHALLENGES", "item", "item", "RECENT CHALLENGES", "item"));
}

TEST_F(Competition, ALongBoardIsFetchedAPageAtATimeAndEachPageOnce)
{
    {
        // Fills the server's database directly. The inner block closes this state again before the
        // board is opened and asks for pages.
        server::ServerState state({.dataFolder = std::filesystem::path(getDataFolder()) / "server",
                                   .assetsFolder = files().getAssetRoot() + "/Common"});
        state.database.transaction([&] {
            // One transaction covers all 400 rivals, whose ranks run from 0 to 3.99.
            for (int i = 0; i < 400; ++i) {
                state.records.updatePlayer({"p" + std::to_string(i), "Rival " + std::to_string(i), "fi", i / 100.0f},
                                           0);
            }
        });
    }
    // Starts before the board opens, so that the first page, the player's own, is counted too.
    LogCapture log;
    play("open leaderboard-points\nwait 2");
    // Down through two pages of rivals above the player, past the end and back, twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const int dy : {-300, -300, -300, 300, 300, 300, 300, 300, 300}) {
            play("drag smartView 0 " + std::to_string(dy) + " 0.2\nwait 0.6");
        }
    }
    const std::vector<std::string> pages = log.loggedLines("Received page ");
    EXPECT_THAT(pages, SizeIs(Ge(3))) << "the player's page and those above it";
    // A set drops repeated lines, so a page fetched twice would make it smaller than the list.
    EXPECT_EQ(std::set(pages.begin(), pages.end()).size(), pages.size()) << testing::PrintToString(pages);
}

TEST_F(Competition, CupsThatOpenTogetherUnlockOneAfterTheOther)
{
    play("open cups");
    CupsTab* tab = holderOf<CupsTab>("leagueButton");
    int pageRequests = 0;
    tab->pageRequested.addHandler([&](int) { ++pageRequests; });
    std::map<std::string, RaceEventDelegate*> rows;
    // The lambda calls itself for the children, which needs a named std::function. Rows are kept
    // by event id, the first one found for each.
    const std::function<void(Node*)> collect = [&](Node* node) {
        if (auto* row = dynamic_cast<RaceEventDelegate*>(node)) {
            rows.try_emplace(row->getEventId(), row);
        }
        std::ranges::for_each(node->getChildren(), collect);
    };
    collect(tab);

    PlayerInfo::instance->setWcRank(7.5f); // opens the cups of ranks 2 and 7
    tab->updateEventUnlocks();
    runFor(0.5f);
    // Both cups are due at once, but only the first has begun to unlock, and it alone has asked
    // for its page.
    EXPECT_FALSE(rows.at("snowball_cup")->isEventLocked());
    EXPECT_TRUE(rows.at("lantern_cup")->isEventLocked()) << "waits for the first to end";
    EXPECT_EQ(pageRequests, 1);
    runFor(5);
    EXPECT_FALSE(rows.at("lantern_cup")->isEventLocked());
    EXPECT_EQ(pageRequests, 2);
}

// Two rows of tracks fit the screen; a longer cup scrolls the rest.
TEST_F(Competition, ACupsTrackListIsAsTallAsItsTracks)
{
    constexpr float kMostSpareHeight = 32;
    play("open cups");
    auto* menu = static_cast<MainMenuSelectLevel*>(scenes().getRunningScene());
    // Tracks are gathered from all cups, so that there are enough for a list of five.
    std::vector<LevelDefinition*> tracks;
    for (const RaceEventDefinition* shipped : RaceEventManager::getInstance()->getDefinitions())
        std::ranges::copy(shipped->levelDefinitions, std::back_inserter(tracks));
    // A copy, so that the changing track list leaves the shipped cup as it is. The rows are given
    // its address, so it lives outside the loop.
    RaceEventDefinition cup = *RaceEventManager::getInstance()->getDefinitions().front();
    for (const int count : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(count);
        cup.levelDefinitions.assign(tracks.begin(), tracks.begin() + count);
        const Handle row = RaceEventDelegate::create(&cup, menu, false);
        menu->addChild(row);
        row->populateRaceInfo();
        runFor(0.5f);

        const Rect card = screenRect(requireVisibleNode("dialog"));
        EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.maxX() <= visibleSize().width &&
                    card.maxY() <= visibleSize().height);
        float lowestShown = card.maxY();
        // Four tracks fill the two visible rows; a fifth lies in the scrolled part and has no
        // place on the card to check.
        for (int i = 0; i < std::min(count, 4); ++i) {
            const Rect button = screenRect(requireVisibleNode("dialog/startButton[" + std::to_string(i) + "]"));
            EXPECT_TRUE(card.contains(button.origin()) && card.contains(button.center())) << i;
            // Heights grow upwards: the search starts at the card's top edge and ends at the lower
            // edge of the lowest button.
            lowestShown = std::min(lowestShown, button.y);
        }
        // For a single track, a card still sized for two rows would leave the height of the
        // missing row as a gap here.
        EXPECT_LT(lowestShown - screenRect(requireVisibleNode("popupOk")).maxY(), kMostSpareHeight);
        // The popup goes before the next round, because its nodes are found by name and two cards
        // would be confused.
        tap("popupOk");
        runFor(0.5f);
        row->removeFromParent();
    }
}
