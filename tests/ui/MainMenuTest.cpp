/*
 * Walks through the main menu's pages: swiping between them, buying worlds, running short of coins
 * and gems, exchanging gems, and starting events. Purchases go from a card to a dialog and, when
 * coins are missing, on to a popup that offers them for gems. Many tests finish by pressing Back,
 * because with no popup left it brings up the question with the "yes" button, which proves that
 * nothing was left open. The last suite measures the shop at several screen sizes.
 */
#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/RaceEventDefinition.h"
#include "core/scenes/TransitionManager.h"
#include "progress/RaceEventManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/shop/NotEnoughMoneyPopup.h"
#include "ui/menus/worlds/FixedRaceDelegate.h"

using namespace engine;

namespace {

class MainMenuPages : public MenuFixture {};

// Indices in a path count from 0, so this is the second card; amber_dunes has the first.
constexpr const char* kFrostCard = "distanceTab/enduranceButton[1]";

int frostPrice()
{
    // Reading the price from the economy keeps the tests valid when its value is changed.
    return Economy::getInstance()->getDistanceUnlockPrice("frost_pass");
}

TEST_F(MainMenuPages, SwipesTurnThePagesAndBackClosesOnePopupAtATime)
{
    EXPECT_EQ(player().selectedGameMode, 1);
    // Dragging to the right by 300 uncovers the page on the left, so the mode goes from 1 to 0.
    drag({200, 300}, {300, 0}, 0.2f);
    runFor(1);
    EXPECT_EQ(player().selectedGameMode, 0);
    EXPECT_TRUE(shows("modeDistance/icon") && shows("modeEvents/iconBw"));

    press(kFrostCard);
    press("dialog/purchaseButton");
    ASSERT_TRUE(shows("buy"));
    // Back takes away the coin offer first, and the purchase dialog beneath it, with its cost, has
    // to remain.
    pressBack();
    EXPECT_TRUE(!shows("buy") && shows("popupcost"));
    pressBack();
    EXPECT_FALSE(shows("dialog"));
    pressBack();
    EXPECT_TRUE(shows("yes"));
    EXPECT_FALSE(player().isOwnedWorld("frost_pass"));
}

TEST_F(MainMenuPages, AWorldIsPaidOnceSavedAndThenDriven)
{
    press("modeDistance");
    // The reference is kept while coins are added, so the same label must change colour without
    // the page being opened again.
    const Node& price = requireVisibleNode(std::string(kFrostCard) + "/priceLabel");
    EXPECT_EQ(price.getColor(), GameData::getInstance()->priceTextColorNotEnoughMoney);
    // The 5 coins on top must be all that is left, which shows that the price was taken in full
    // and once.
    player().addCoins(frostPrice() + 5);
    EXPECT_EQ(price.getColor(), GameData::getInstance()->priceTextColor);

    press(kFrostCard);
    press("dialog/purchaseButton");
    EXPECT_EQ(PlayerInfo::getCoins(*savedCareer()), 5);
    EXPECT_THAT(savedCareer()->ownedworlds(), testing::Contains("frost_pass"));

    // Now that the world is owned, the same card leads to the garage and no longer to the dialog.
    press(kFrostCard);
    runUntilScene("garage");
    EXPECT_EQ(player().currentRace->getLevelId(), "frost_distance");
    pressBack();
    runUntilScene("main_menu");
    pressBack();
    EXPECT_TRUE(shows("yes"));
}

// The price label always shows the number: a 0 from an upgrade tier the economy lacks
// must not read as free. The free world is told apart by its missing padlock.
TEST_F(MainMenuPages, AFreeWorldShowsNoPadlockAndIsTakenForATap)
{
    ASSERT_EQ(Economy::getInstance()->getDistanceUnlockPrice("amber_dunes"), 0);
    ASSERT_FALSE(player().isOwnedWorld("amber_dunes"));
    press("modeDistance");
    const std::string amber = "distanceTab/enduranceButton[0]";
    EXPECT_EQ(textOf(amber + "/priceLabel"), "0");
    EXPECT_FALSE(shows(amber + "/padlock"));
    // The locked card is the contrast: it shows its padlock, and its price has an icon.
    EXPECT_TRUE(shows(std::string(kFrostCard) + "/priceLabel/priceIcon") &&
                shows(std::string(kFrostCard) + "/padlock"));

    // Even at a price of 0, the world is taken in the dialog and not by the tap on the card.
    press(amber);
    EXPECT_EQ(textOf("popupcost"), "0");
    press("dialog/purchaseButton");
    EXPECT_TRUE(player().isOwnedWorld("amber_dunes"));
    EXPECT_EQ(player().getCoins(), 0);
}

TEST_F(MainMenuPages, OnlyThePopupOnTopShowsItsCloseButton)
{
    press("modeDistance");
    press(kFrostCard);
    // The first cross is remembered by address, because both popups use the same name for theirs.
    Node& purchaseCross = requireVisibleNode("popupX");
    press("dialog/purchaseButton");
    ASSERT_TRUE(shows("buy"));
    EXPECT_FALSE(purchaseCross.isVisibleInTree());
    EXPECT_TRUE(shows("popupX") && !shows("popupX[1]"));
    tap("popupX");
    runFor(1);
    EXPECT_FALSE(shows("buy"));
    // With the upper popup gone, the very same cross is back, not a new one.
    EXPECT_EQ(findVisibleNode("popupX"), &purchaseCross);
}

TEST_F(MainMenuPages, ShortOfCoinsThenOfGemsThePlayerLandsInTheShopAndBuysAPack)
{
    // With enough gems the "buy" step would succeed, and the way to the shop would not be offered.
    ASSERT_LT(player().getDiamonds(), NotEnoughMoneyPopup::gemPriceOf(frostPrice()));
    press("modeDistance");
    for (const char* step : {kFrostCard, "dialog/purchaseButton", "buy", "doneButton"})
        press(step);
    runFor(1);
    EXPECT_FALSE(shows("dialog"));
    EXPECT_EQ(player().selectedGameMode, MainMenuSelectLevel::kShopPage);

    press("shopTab/purchaseButton[0]");
    press("hostPopup/confirm");
    EXPECT_EQ(PlayerInfo::getDiamonds(*savedCareer()), 100);
    // The saved amount is already 100 while the number on screen has yet to arrive there.
    EXPECT_NE(textOf("gemsText"), "100");
    // Just the gems that the missing coins cost.
    const int gems = NotEnoughMoneyPopup::gemPriceOf(frostPrice());
    // Keeping exactly the price in gems tests the limit: the exchange must still work and leave 0.
    player().useDiamonds(100 - gems);
    runFor(1);
    EXPECT_EQ(textOf("gemsText"), std::to_string(gems));

    for (const char* step : {"modeDistance", kFrostCard, "dialog/purchaseButton", "buy"})
        press(step);
    EXPECT_EQ(player().getDiamonds(), 0);
    // The player had no coins, so the missing ones are the whole price. They are in hand now, and
    // the world itself is still to be paid.
    EXPECT_EQ(player().getCoins(), frostPrice());
}

TEST_F(MainMenuPages, GemsAreExchangedOnlyWhileTheyLast)
{
    press("shop");
    const auto exchange = [this] {
        press("shopTab/purchaseButton[3]");
        press("dialog/purchaseButton");
    };
    exchange();
    EXPECT_EQ(PlayerInfo::getCoins(*savedCareer()), 2000);
    // The gems last for one exchange. The second must change neither balance and shows a notice
    // with a "doneButton" instead.
    exchange();
    EXPECT_EQ(player().getCoins(), 2000);
    EXPECT_EQ(player().getDiamonds(), 0);
    ASSERT_TRUE(shows("doneButton"));
    pressBack();
    EXPECT_FALSE(shows("dialog"));

    exchange();
    // The notice is closed by its cross this time, and the Back that follows must find no popup
    // left.
    press("popupX");
    pressBack();
    EXPECT_TRUE(shows("yes"));
}

TEST_F(MainMenuPages, StartEventOpensTheGarageOnlyForAnOwnedWorld)
{
    player().addOwnedWorld("amber_dunes");
    press("modeDistance");
    // Event 1 is the world not owned. Had it left the menu, running() would throw on the next
    // call.
    running<MainMenuSelectLevel>().startEvent(1);
    runFor(1);
    running<MainMenuSelectLevel>().startEvent(0);
    runUntilScene("garage");
    EXPECT_EQ(player().currentRace->getLevelId(), "amber_distance");
}

// No page registers its cup rows with the menu, so the test does.
TEST_F(MainMenuPages, RegisteredCupRowsStartOnlyWhenOpenAndUnlockOneAfterTheOther)
{
    auto& menu = running<MainMenuSelectLevel>();
    press("modeEvents");
    RaceEventManager& cups = *RaceEventManager::getInstance();
    for (const char* id : {"snowball_cup", "lantern_cup"}) {
        auto* row = RaceEventDelegate::create(cups.getDefinition(id), &menu, false);
        menu.addChild(row);
        // startEvent() takes an index into eventDelegates, so being a child of the menu is not
        // enough. The order here makes lantern_cup number 1.
        menu.eventDelegates.push_back(row);
    }
    menu.startEvent(1);
    runFor(1);
    EXPECT_EQ(settledSceneName(), "main_menu");

    player().getGameStatus()->set_maxwcrank(7.5f);
    menu.updateEventUnlocks();
    EXPECT_TRUE(cups.isEventUnlocked("snowball_cup"));
    // The rank reaches both cups, but the second has to wait for its turn in the action queue.
    EXPECT_FALSE(cups.isEventUnlocked("lantern_cup"));
    ASSERT_TRUE(runUntil([] { return TransitionManager::getInstance()->isActionQueueEmpty(); }, 10));
    EXPECT_TRUE(cups.isEventUnlocked("lantern_cup"));

    menu.startEvent(1);
    runUntilScene("garage");
    EXPECT_EQ(player().currentRace->getCupDefinition()->id, "lantern_cup");
}

TEST_F(MainMenuPages, ALevelTileAnswersATapButNotADrag)
{
    press("shop");
    LevelDefinition* level = WorldManager::getInstance()->getDefinitions().front()->getLevel(1);
    player().setStars("amber_track1", 2);
    for (const bool enabled : {true, false}) {
        auto* tile = FixedRaceDelegate::create(level, enabled);
        int selections = 0;
        // The handler refers to a counter that lives for one round, so the tile is removed before
        // the round ends.
        tile->selected.addHandler([&](FixedRaceDelegate*) { ++selections; });
        tile->setName("tile");
        tile->setPosition(70, 300);
        scenes().getRunningScene()->addChild(tile);
        // The drag begins on the tile. If it counted as a tap, the enabled tile would report 2
        // selections and not 1.
        drag({70, 300}, {0, 10}, 0.1f);
        press("tile/selectButton");
        EXPECT_EQ(selections, enabled ? 1 : 0);
        EXPECT_EQ(shows("tile/locked"), !enabled);
        // Two stars were set, so the third must not show, and a locked tile shows its stars as
        // well.
        EXPECT_TRUE(shows("tile/star2") && !shows("tile/star3"));
        tile->removeFromParent();
    }
}

// From 4:3 to 21:9, both sections of the shop show whole between the bars, without scrolling.
class ShopScreen : public GameTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    ShopScreen() : GameTest({.size = Size{static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)}})
    {}
};

TEST_P(ShopScreen, ShowsEveryCardBetweenTheBars)
{
    constexpr int kCards = 6;
    skipToMainMenu();
    tap("shop");
    runFor(1);
    // The y axis points up: the top edge of the lower bar's button is the floor, and the bottom
    // edge of the profile button the ceiling.
    const float floor = screenRect(requireVisibleNode("shop")).maxY();
    const float ceiling = screenRect(requireVisibleNode("profileButton")).y;
    for (int i = 0; i < kCards; ++i) {
        const Rect card = screenRect(requireVisibleNode("shopTab/purchaseButton[" + std::to_string(i) + "]"));
        EXPECT_GE(card.y, floor) << i;
        EXPECT_LE(card.maxY(), ceiling) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopScreen,
                         testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2560, 1080}),
                         [](const auto& size) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, so sizes read like "1024x768".
                             return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

} // namespace
