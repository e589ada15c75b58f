/*
 * Checks that reward chests pay the right amounts, once, and that the badges leading to them keep
 * count and time. The ChestRules tests call the rules as plain functions. The others open a real
 * popup in the running game, tap through it and compare the player's coins or gems with those
 * before. Video adverts come from the simulated host, and some tests also send its reports by hand
 * to repeat them or bring them late.
 */
#include "content/Economy.h"
#include "content/GameData.h"
#include "core/scenes/TransitionManager.h"
#include "engine/Display.h"
#include "engine/protobuf/ProtobufUtils.h"
#include "engine/scene/SceneStack.h"
#include "platform/HostEntries.h"
#include "progress/RewardManager.h"
#include "tests/ui/PopupTest.h"
#include "ui/menus/rewards/ChestRules.h"
#include "ui/menus/rewards/DailyToolbox.h"
#include "ui/menus/rewards/FreeToolbox.h"

using namespace engine;

namespace {

using Kind = DailyRewardPopup::RewardType;

// Fixes the coin amounts, so the tests can expect exact sums: a budget of 200 in steps of 100
// gives two rolls, one for each ordinary slot.
class Chest : public PopupTest {
protected:
    // Each cup chest then holds 100 coins twice.
    void SetUp() override
    {
        PopupTest::SetUp();
        DailyRewardDefinition& rewards = *Economy::getInstance()->getDailyRewardForRank(0);
        rewards.dailyRewardCoins = {100};
        rewards.dailyRewardMaxCoins = 200;
        // Taken after the base's set-up, so coinsWon counts only what the test itself earns.
        coinsBefore = player().getCoins();
    }

    int coinsWon() const { return player().getCoins() - coinsBefore; }
    static void setVideoDue(bool due)
    {
        // A time of 0 has long passed, so the video is due; INT_MAX lies too far ahead to be
        // reached.
        career().mutable_rewardmanagerstatus()->set_nextvideoadtimestamp(due ? 0 : INT_MAX);
    }

    // In front of the menu, and of the badges that it has itself.
    Node* addBadgeHost(const char* layoutFile)
    {
        Node* host = loadLayout(layoutFile);
        // Scripts reach the badge by paths that begin with "host/", which keeps them off the
        // menu's own badges.
        host->setName("host");
        host->setPosition(visibleSize().center());
        scenes().getRunningScene()->addChild(host);
        return host;
    }

    int coinsBefore = 0;
};

} // namespace

TEST(ChestRules, PreRollingStaysInTheBudgetAndAlwaysEnds)
{
    Utils::Random random(1);
    // Three times 30 is 90, and a fourth would make 120 and break the budget of 100. Two times 50
    // may use it up exactly.
    EXPECT_THAT(preRollCoins({30}, 100, random), testing::ElementsAre(30, 30, 30));
    EXPECT_THAT(preRollCoins({50}, 100, random), testing::ElementsAre(50, 50));
    // No amounts, zero, a negative one and one above the budget all give an empty list. Zero and
    // negative amounts would never use up the budget, so a loop that accepted them would not end.
    for (const std::vector<int>& amounts : {std::vector<int>{}, {0}, {-5}, {101}})
        EXPECT_THAT(preRollCoins(amounts, 100, random), testing::IsEmpty());
}

TEST(ChestRules, RatingsAreAskedForAfterEachInterval)
{
    // Opens 40 chests with one career and returns the numbers of those that led to a prompt.
    const auto promptsAt = [](const std::vector<int>& intervals, int ratingsAsked) {
        GameStatus career;
        career.set_ratingsasked(ratingsAsked);
        std::vector<int> chests;
        for (int chest = 1; chest <= 40; ++chest) {
            if (countChestTowardsRating(career, intervals))
                chests.push_back(chest);
        }
        return chests;
    };
    // Intervals count from the prompt before: the first comes at chest 3 and the next ten later,
    // at 13. With the list used up, none follows up to chest 40.
    EXPECT_THAT(promptsAt({3, 10}, 0), testing::ElementsAre(3, 13));
    // A count of -1 turns the prompts off, whatever the intervals.
    EXPECT_THAT(promptsAt({3, 10}, -1), testing::IsEmpty());
    EXPECT_THAT(promptsAt({}, 0), testing::IsEmpty());
}

TEST_F(Chest, PaysEachSlotOnceAndSavesIt)
{
    setVideoDue(false);
    const auto chest = open(DailyRewardPopup::create(Kind::CupReward));
    // The way out is not offered while the slots are still closed.
    EXPECT_FALSE(findVisibleNode("doneButton"));
    tap("choice1/box");
    // The slot was opened by the tap, so a second, direct call must add nothing.
    chest->openReward(0);
    EXPECT_EQ(coinsWon(), 100);
    // Read from the file while the chest is still open: the payment must be saved at once, not on
    // closing.
    EXPECT_EQ(PlayerInfo::getCoins(*ProtobufUtils::loadProtobufEncrypted("gamestatus.dat")), player().getCoins());

    // From here to the done button the second slot's 100 is paid, and the event count shows that
    // neither slot paid twice.
    tapOutside();
    tapOutside();
    tap("doneButton");
    EXPECT_EQ(coinsWon(), 200);
    EXPECT_EQ(countEvents("reward"), 2);
    EXPECT_FALSE(isOpen(chest));
}

TEST_F(Chest, DoneAppearsForAPlayerWhoWaitsAndCollectsEverything)
{
    open(DailyRewardPopup::create(Kind::Tutorial));
    // No box is tapped. After seven seconds the button must be there, and tapping it must collect
    // all three rewards: the coins, a car sprite and a driver hat.
    play("wait 7\ntap doneButton");
    EXPECT_EQ(coinsWon(), Economy::getInstance()->tutorialRewardCoins);
    ASSERT_EQ(career().unlocks_size(), 2);
    EXPECT_EQ(career().unlocks(0).type(), Unlock::CAR_SPRITE);
    EXPECT_EQ(career().unlocks(1).type(), Unlock::DRIVER_HAT);
    for (const char* event :
         {"tutorial_reward_0_collected", "tutorial_reward_1_collected", "tutorial_reward_2_collected"})
        EXPECT_EQ(countEvents(event), 1) << event;
}

TEST_F(Chest, TheBonusSlotNeedsItsVideoAndPaysOnceHoweverOftenThatReports)
{
    setVideoDue(true);
    const auto chest = open(DailyRewardPopup::create(Kind::CupReward));
    // Slots count from 0 here and from 1 in the layout, so this is choice3. Without its video it
    // must pay nothing.
    chest->openReward(2);
    EXPECT_EQ(coinsWon(), 0);

    play("tap videoAdButton\nwait 4\ntap choice3/box");
    EXPECT_EQ(coinsWon(), 200);
    // The video has been paid for already, so a second success and then a failure must change
    // nothing.
    host_entry::notifyVideoAdRewardReceived(1);
    host_entry::notifyVideoAdFailed();
    // Tapping the bonus box again adds nothing, while the two ordinary slots bring 100 each: 200 +
    // 200 = 400.
    play("wait 1\ntap choice3/box\ntap choice1/box\ntap choice2/box\ntap doneButton\nwait 1");
    // This report comes after the chest was closed and must not pay either.
    host_entry::notifyVideoAdRewardReceived(1);
    runFor(1);
    EXPECT_EQ(coinsWon(), 400);
}

// Nothing but its own video calls it again, so the test does.
TEST_F(Chest, OfferingTheLocksAgainKeepsTheBonusSlotBehindItsVideo)
{
    setVideoDue(true);
    const auto chest = open(DailyRewardPopup::create(Kind::CupReward));
    // Runs the set-up of the locks a second time. The slot must stay locked, and one video must
    // still be enough to open it.
    chest->updateVideoAdLocks();
    chest->openReward(2);
    EXPECT_EQ(coinsWon(), 0);
    EXPECT_TRUE(findVisibleNode("choice3/videoAdLock"));

    play("tap choice3/videoAdButton\nwait 4\ntap choice3/box");
    EXPECT_FALSE(findVisibleNode("choice3/videoAdLock"));
    EXPECT_EQ(coinsWon(), 200);
}

TEST_F(Chest, ASpecialCupMultipliesItsCoinsAndIsUsedUp)
{
    setVideoDue(false);
    // The 1 here and the 1 given to addReward below pick the same special cup. Its two slots of
    // 100 become 2 x 100 x 2.5 = 500.
    Economy::getInstance()->specialCupRewards[1]->coinRewardMultiplier = 2.5f;
    RewardManager& rewards = *RewardManager::getInstance();
    open(DailyRewardPopup::create(rewards.addReward("a_cup", RewardType::SpecialCup, RewardState::Open, 1)));
    play("tap choice2/box\ntap choice1/box");
    EXPECT_EQ(coinsWon(), 500);
    // Opening the chest must remove the stored reward, or it could be claimed again.
    EXPECT_EQ(rewards.getReward("a_cup"), nullptr);
}

TEST_F(Chest, TheRatingPromptFollowsACupChestUntilThePlayerRates)
{
    // With intervals of one, each cup chest would bring a prompt, so the chests without one below
    // show the rule at work.
    GameData::getInstance()->askRatingAfterCupReward = {1, 1};
    // A free chest must not count towards the rating.
    open(DailyRewardPopup::create(Kind::FreeReward))->close();
    EXPECT_FALSE(findVisibleNode("rateButton"));

    open(DailyRewardPopup::create(Kind::CupReward))->close();
    play("wait 1\ntap rateButton");
    EXPECT_EQ(getHost().getCalls("openStoreRating").size(), 1u);

    // The second interval has passed too, so only the rating given above explains why no prompt
    // appears.
    open(DailyRewardPopup::create(Kind::CupReward))->close();
    EXPECT_FALSE(findVisibleNode("rateButton"));
}

TEST_F(Chest, TwoTapsOnTheFreeBadgeWhileTheQueueIsBusyOpenOneChest)
{
    Economy::getInstance()->freeRewardGems = {3};
    const int gemsBefore = player().getDiamonds();
    career().mutable_rewardmanagerstatus()->set_nextfreechesttimestamp(static_cast<int>(Utils::getTimeStampNow()) + 30);
    FreeToolbox::create(addBadgeHost("reward_badge_free.csb"));
    play("tap host/toggleInfo");
    // A second may pass between setting the time and reading the text.
    EXPECT_THAT(textOf("host/timerText"), testing::AnyOf("30s", "29s"));
    play("clock +30\nwait 0.1\nexpect-text host/timerText NOW!");

    TransitionManager& queue = *TransitionManager::getInstance();
    // An empty action holds the queue until actionCompleted is called, so both taps arrive before
    // any chest can open.
    queue.startAction([] {});
    play("tap host/toggleInfo\ntap host/toggleInfo");
    queue.actionCompleted();
    // One chest is waited for and closed. A second one left in the queue would show in the event
    // count, the gems or the check for an empty queue.
    play("wait 9\ntap doneButton\nwait 1");
    EXPECT_EQ(countEvents("chest_opened"), 1);
    EXPECT_EQ(player().getDiamonds(), gemsBefore + 3);
    EXPECT_TRUE(queue.isActionQueueEmpty());
    // Opening the chest must have started a new wait.
    EXPECT_NE(textOf("host/timerText"), "NOW!");
}

TEST_F(Chest, TheDailyBadgeAddsWinsOneByOneThenOpensAndCountsDown)
{
    Economy::getInstance()->dailyToolboxWinsRequired = 2;
    RewardManager& rewards = *RewardManager::getInstance();
    rewards.getDailyToolbox()->set_state(static_cast<int>(ToolboxState::Collecting));
    rewards.getDailyToolbox()->set_starttimestamp(static_cast<int>(Utils::getTimeStampNow()) + 7200);
    // The handle keeps the badge alive while it is out of the scene below; otherwise removing it
    // could destroy it.
    const Handle<Node> host = addBadgeHost("reward_badge_daily_toolbox.csb");
    DailyToolbox::create(host);
    EXPECT_EQ(textOf("host/progressText"), "0/2 wins");

    // Both wins arrive while the badge is out of sight, so it has to catch up once it is back.
    host->removeFromParent();
    rewards.dailyToolboxTokenCollected();
    rewards.dailyToolboxTokenCollected();
    scenes().getRunningScene()->addChild(host);
    // After 0.9 seconds just one win is shown, though the stored count is already two; the second
    // follows within the next two seconds.
    runFor(0.9f);
    EXPECT_EQ(textOf("host/progressText"), "1/2 wins");
    runFor(2);
    EXPECT_EQ(textOf("host/progressText"), "2/2 wins");
    EXPECT_TRUE(findVisibleNode("host/collectibleRoot"));

    play("tap host/toggleInfo\nwait 9\ntap doneButton\nwait 0.1");
    EXPECT_GT(coinsWon(), 0);
    EXPECT_EQ(textOf("host/timerText"), "2h 00 min");
}
