/*
 * Runs cups and their chests through the real managers, with a small set of cups in place of the
 * shipped ones. The fixture loads the cups first and refreshes the rewards afterwards, because the
 * chests are handed out among the cups that exist. Tests enter a cup, add opponents and report
 * finishing orders, then read places, chest states and the saved career. Time moves only when a
 * test passes it, so timers can be checked to the second. Both test groups use the same fixture,
 * the second under an alias.
 */
#include "content/Economy.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "progress/RaceEventManager.h"
#include "progress/RaceResultItem.h"
#include "progress/RewardManager.h"
#include "race/RaceInfo.h"
#include "tests/support/CareerTest.h"

using namespace testing;

namespace {

constexpr long kDay = 86400;

// Four free cups, A to D, and some locked ones. Each has two races.
class Cups : public CareerTest {
protected:
    void SetUp() override
    {
        CareerTest::SetUp();
        LevelManager::getInstance();
        const nlohmann::json cup = {{"name", ""},
                                    {"eventIcon", ""},
                                    {"price", 0},
                                    {"eventUnlockRank", 0},
                                    {"levels", {"amber_track1.json", "amber_track2.json"}}};
        nlohmann::json list;
        // Each entry is the common cup with a few fields laid over it. The ranked one has null
        // where the others have 0, and the unlock test finds that it opens at rank 31.
        for (const char* fields : {R"({"id": "A"})", R"({"id": "B"})", R"({"id": "C"})", R"({"id": "D"})",
                                   R"({"id": "ranked", "eventUnlockRank": null})"})
            list.push_back(patched(cup, fields));
        // The distances are out of order on purpose: after 400 the next cup must be 600, though
        // 800 stands before it in the list.
        for (const int metres : {400, 800, 600}) {
            list.push_back(
                patched(cup, R"({"eventUnlockType": "DISTANCE", "eventUnlockLevelButtonId": "amber_distance"})"));
            list.back().update({{"id", std::to_string(metres)}, {"eventUnlockDistance", metres}});
        }
        cups().init(nlohmann::json{{"raceEvents", list}}.dump());
        cups().initEvents();
        rewards().refresh();
    }

    static RaceEventManager& cups() { return *RaceEventManager::getInstance(); }
    static RewardManager& rewards() { return *RewardManager::getInstance(); }

    // Call it once for each cup entered, as every call appends three more participants. The ids
    // match the letters that race() turns into result rows.
    static RaceEventManager::Status withOpponents(const RaceEventManager::Status& cup)
    {
        for (const char* id : {"x", "y", "z"})
            cup->add_participants()->set_playerid(id);
        return cup;
    }

    // The finishing order, a letter each; "*" is the player.
    static void race(const RaceEventManager::Status& cup, std::string_view order, bool didNotFinish = false)
    {
        std::vector<RaceResultItem> results;
        for (const char id : order)
            results.push_back({id == '*' ? player().getPlayerId() : std::string(1, id)});
        // The results are passed in finishing order, and the place in that list is what earns the
        // points.
        cups().raceFinished(RaceInfo::createEventRace(cup, std::make_shared<Cup>()), results,
                            std::make_shared<Replay>(), didNotFinish);
    }

    // A cup has two races, so the same order run twice completes it, and the chest state returned
    // is that after the whole cup.
    static RewardState raceSuperCup(const std::string& id, std::string_view order)
    {
        const auto cup = withOpponents(cups().enterSpecialCup(id));
        race(cup, order);
        race(cup, order);
        return rewards().getRewardState(id);
    }

    // Empties the chest of one cup, then returns the id of the cup that receives the new one.
    static std::string collect(const std::string& id)
    {
        rewards().resetReward(id);
        return rewards().replaceSpecialCupReward(id);
    }
};

using Rewards = Cups;

} // namespace

TEST_F(Cups, UnlockByRankAndByDistance)
{
    EXPECT_THAT(cups().getUnlockedEvents(), ElementsAre("A", "B", "C", "D"));
    // 30.9 must not be rounded up to the 31 that opens the cup.
    player().setWcRank(30.9f);
    EXPECT_FALSE(cups().canBeUnlocked(cups().getDefinition("ranked")));
    player().setWcRank(31);
    EXPECT_TRUE(cups().canBeUnlocked(cups().getDefinition("ranked")));

    setPersonalBest("amber_distance", 60, 600);
    EXPECT_TRUE(cups().canBeUnlocked(cups().getDefinition("600")));
    EXPECT_FALSE(cups().canBeUnlocked(cups().getDefinition("800")));
    // The search starts above 400 and skips cups already unlocked, so opening 600 moves the answer
    // on to 800.
    EXPECT_EQ(cups().getNextDistanceLockedCup("amber_distance", 400)->id, "600");
    cups().unlockEvent("600");
    EXPECT_EQ(cups().getNextDistanceLockedCup("amber_distance", 400)->id, "800");
    EXPECT_THAT(savedCareer().unlockedraces(), Contains("600"));
}

TEST_F(Cups, PointsGoByRowAndEqualTotalsShareAPlace)
{
    const std::string me = player().getPlayerId();
    const auto cup = withOpponents(cups().enterRaceEvent("D"));
    race(cup, "x*yz", true);
    // Entering again between the two races resumes the same cup, and there is no result to handle
    // yet.
    EXPECT_EQ(cups().enterRaceEvent("D"), cup);
    EXPECT_FALSE(cups().handleLatestRaceEventResult());

    race(cup, "*xzy");
    // The unfinished race is recorded as -1, yet its second row still earns points.
    EXPECT_THAT(cup->finishpositions(), ElementsAre(-1, 1));
    EXPECT_EQ(cups().getPreviousPosition(cup, me), 2);
    EXPECT_EQ(cups().getPosition(cup, me), 1);
    // Rows earn 3, 2, 1 and 0 points. The player has 2 + 3 = 5 and x has 3 + 2 = 5, so both are
    // first; y and z have 1 each and share third place, as two stand above them.
    EXPECT_EQ(cups().getPosition(cup, "x"), 1);
    EXPECT_EQ(cups().getPosition(cup, "y"), 3);
    EXPECT_EQ(career().totalcupvictories(), 1);
    // The most two races can give is 2 * 3 = 6, and -4 is third place's 1 point less the player's
    // 5.
    EXPECT_THAT(tracked("cup_finished").at(0),
                IsSupersetOf({Pair("points_earned", "5"), Pair("points_max", "6"), Pair("points_3", "-4")}));
    EXPECT_EQ(cups().handleLatestRaceEventResult(), cup);
    // Once the result has been handled, entering starts a new cup instead of returning the
    // finished one.
    EXPECT_NE(cups().enterRaceEvent("D"), cup);
}

TEST_F(Rewards, AChestIsWonOnlyInFirstPlaceWithItsVehicle)
{
    // Second place leaves the chest open, so the same cup can be tried again below.
    EXPECT_EQ(raceSuperCup("A", "x*yz"), RewardState::Open);
    // First place with another vehicle than the chest names does not win it either.
    rewards().getReward("A")->set_vehicleid("tractor");
    EXPECT_EQ(raceSuperCup("A", "*xyz"), RewardState::Open);
    rewards().getReward("A")->set_vehicleid("jeep");
    EXPECT_EQ(raceSuperCup("A", "*xyz"), RewardState::Won);
    EXPECT_EQ(savedCareer().rewardmanagerstatus().rewards(0).state(), static_cast<int>(RewardState::Won));
}

TEST_F(Rewards, ACollectedChestMovesToAnotherCupAndOpensAfterItsTimer)
{
    EXPECT_EQ(rewards().getOpenSpecialCups(), 3);
    // Three chests lie in four free cups, so D is the one without. The chest taken from B can only
    // go there, and the one from A then goes to the emptied B.
    ASSERT_EQ(collect("B"), "D");
    ASSERT_EQ(collect("A"), "B");
    // A chest that has been moved waits for its timer after the win, while the first ones go
    // straight to Won.
    EXPECT_EQ(raceSuperCup("D", "*xyz"), RewardState::Waiting);

    const int duration = rewards().getReward("D")->duration();
    EXPECT_TRUE(rewards().startCupTimer("D"));
    EXPECT_FALSE(rewards().startCupTimer("B")) << "one timer at a time";
    EXPECT_EQ(host.getCalls("scheduleNotification").at(0).argument<int>(1), kStartTime + duration);

    // The time passes inside the restart, so the timer must go by the clock and the saved career,
    // not by time spent running.
    restart([&] { passTime(duration - 1); });
    rewards().refresh();
    EXPECT_EQ(rewards().getRemainingTime("D"), 1);
    passTime(1);
    rewards().refresh();
    EXPECT_EQ(rewards().getRewardState("D"), RewardState::Open);
    EXPECT_TRUE(rewards().canStartSpecialCupTimer());
}

TEST_F(Rewards, OldSavesAndAnEmptiedEconomyDoNoHarm)
{
    // The saved values point nowhere: a negative index, a cup that does not exist and a reward
    // type far past the end of its table.
    parseMessage(R"(currentSpecialCupRewardIndex: -7 rewards { id: "gone" state: 1 }
                    rewards { id: "A" state: 4 specialCupRewardTypeIndex: 99 })",
                 *career().mutable_rewardmanagerstatus());
    Economy::getInstance()->specialCupShuffle.clear();
    Economy::getInstance()->specialCupRewards.clear();
    Economy::getInstance()->dailyRewards.clear();
    // With the tables emptied there is nothing to draw from, so the refresh must still make three
    // rewards, with no duration and no vehicle.
    rewards().refresh();
    EXPECT_FALSE(rewards().getReward("gone"));
    EXPECT_THAT(rewards().getSpecialCupRewards(),
                AllOf(SizeIs(3), Each(Pointee(AllOf(Property(&RewardStatus::duration, 0),
                                                    Property(&RewardStatus::vehicleid, IsEmpty()))))));
    EXPECT_FALSE(rewards().isVideoSkipCupsAvailable("A"));
}

TEST_F(Rewards, TheFreeChestTheToolboxAndTheSkipsFollowTheClock)
{
    const Economy& economy = *Economy::getInstance();
    passTime(economy.firstFreeRewardChestTime - 1);
    EXPECT_EQ(rewards().getRewardState("FREE"), RewardState::TimerRunning);
    passTime(1);
    EXPECT_EQ(rewards().getRewardState("FREE"), RewardState::Won);
    rewards().resetReward("FREE");
    // The first free chest has a wait of its own; after a reset the regular one applies.
    EXPECT_EQ(rewards().getRemainingTime("FREE"), economy.freeRewardChestTime);

    for (int i = 0; i < economy.dailyToolboxWinsRequired; ++i) {
        EXPECT_EQ(rewards().getDailyToolboxState(), ToolboxState::Collecting);
        rewards().dailyToolboxTokenCollected();
    }
    EXPECT_EQ(rewards().getDailyToolboxState(), ToolboxState::Complete);
    rewards().resetDailyToolbox();
    // The toolbox returns at the next midnight UTC, not a day after the reset. At second 100000
    // that is 100000 - 13600 + 86400 = 172800.
    EXPECT_EQ(host.getCalls("scheduleNotification").at(0).argument<int>(1), kStartTime - kStartTime % kDay + kDay);
    for (int i = 0; i < economy.videoSkipSpecialCupsPerDay; ++i)
        EXPECT_TRUE(rewards().consumeVideoSkipCup());

    // Setting the clock back a day must not count as a new day, or the toolbox and the skips could
    // be had again.
    passTime(-kDay);
    rewards().refresh();
    EXPECT_EQ(rewards().getDailyToolboxState(), ToolboxState::Waiting);
    EXPECT_FALSE(rewards().isVideoSkipCupsAvailable("A"));
    // Two days forward from there is one day past the starting day, which does refill both.
    passTime(2 * kDay);
    rewards().refresh();
    EXPECT_EQ(rewards().getDailyToolboxState(), ToolboxState::Collecting);
    EXPECT_TRUE(rewards().isVideoSkipCupsAvailable("A"));
}

TEST_F(Rewards, ADistanceRewardAsksForAShareOfTheRecord)
{
    setPersonalBest("amber_distance", 60, 2000);
    const int target = rewards().addReward("amber_dunes", RewardType::Distance, RewardState::Open, 0)->target();
    EXPECT_THAT(target, AllOf(Ge(1000), Lt(2000)));
    const WorldDefinition* world = WorldManager::getInstance()->getDefinition("amber_dunes");
    // One metre short leaves the reward open for the next run, and the exact target wins it,
    // though both runs are reported as not finished.
    for (const int metres : {target - 1, target}) {
        cups().raceFinished(RaceInfo::createSinglePlayerDistanceRace(world, world->getLevel(0)), {},
                            messageOf<Replay>("distance: " + std::to_string(metres)), true);
        EXPECT_EQ(rewards().getRewardState("amber_dunes"), metres < target ? RewardState::Open : RewardState::Won);
    }
}
