/*
 * Checks the arithmetic behind the menus by calling it directly: gem prices, flying money, the
 * rank ring, free upgrades and upgrade plans. The last test runs a label's counting action in a
 * scene, because its result depends on frames passing.
 */
#include "content/vehicles/VehicleDefinition.h"
#include "core/widgets/AnimateNumericTextTo.h"
#include "tests/support/ContentTest.h"
#include "ui/menus/MenuOverlay.h"
#include "ui/menus/garage/UpgradeRules.h"
#include "ui/menus/shop/NotEnoughMoneyPopup.h"

using namespace engine;

namespace {

class MenuRules : public ContentTest {};

TEST_F(MenuRules, MissingCoinsCostGemsByTheCurveAndNeverLessForMore)
{
    // Parts are rounded up, so 101 coins cost 2 gems. At the top the price grows in proportion:
    // twice 711285 coins cost twice 5083 gems. Two billion is near the limit of a 32-bit int,
    // where a product of coins and gems would overflow.
    const std::pair<int, int> cases[] = {{1, 1},         {100, 1},       {101, 2},         {10000, 100},
                                         {10001, 100},   {20000, 183},   {50000, 423},     {100000, 792},
                                         {200000, 1463}, {711285, 5083}, {1422570, 10166}, {2'000'000'000, 14292442}};
    for (const auto& [coins, gems] : cases)
        EXPECT_EQ(NotEnoughMoneyPopup::gemPriceOf(coins), gems) << coins;
    for (int coins = 1000; coins < 2'000'000; coins += 1000)
        ASSERT_GE(NotEnoughMoneyPopup::gemPriceOf(coins + 1000), NotEnoughMoneyPopup::gemPriceOf(coins)) << coins;
}

TEST_F(MenuRules, MoreMoneyFliesInMorePieces)
{
    const auto pieces = [](MenuOverlay::Flight flight) { return std::pair(flight.waves, flight.perWave); };
    EXPECT_EQ(pieces(MenuOverlay::coinFlight(1)), std::pair(5, 1));
    EXPECT_EQ(pieces(MenuOverlay::coinFlight(100)), std::pair(5, 2));
    EXPECT_EQ(pieces(MenuOverlay::coinFlight(1'000'000)), std::pair(5, 8));
    EXPECT_EQ(pieces(MenuOverlay::gemFlight(3)), std::pair(3, 1));
    // Seven gems fly as 4 waves of 2, so the pieces need not match the amount exactly.
    EXPECT_EQ(pieces(MenuOverlay::gemFlight(7)), std::pair(4, 2));
    EXPECT_EQ(pieces(MenuOverlay::gemFlight(100)), std::pair(5, 10));
}

TEST_F(MenuRules, TheRingRunsFromALeaguesFirstRankToTheNext)
{
    EXPECT_FLOAT_EQ(MenuOverlay::ringProgress(0), 0.075f);
    // This is halfway between the ends: (0.075 + 0.925) / 2 = 0.5.
    EXPECT_FLOAT_EQ(MenuOverlay::ringProgress(1), 0.5f);
    EXPECT_FLOAT_EQ(MenuOverlay::ringProgress(500), 0.925f);
}

TEST_F(MenuRules, TheFreeUpgradeGoesToTheFirstSlotInRangeFromItsStart)
{
    // 'j' is 106, so with four slots the search starts at slot 2 when the time's seconds are 0.
    const std::optional<int> prices[] = {100, 500, std::nullopt, 900};
    // Slot 2 has no price, so the search goes on to slot 3, whose 900 still counts because the
    // limits are included. With 899 as the limit, it wraps round to slot 0.
    EXPECT_EQ(chooseFreeUpgrade(prices, "jeep", 600, 0, 900), 3u);
    EXPECT_EQ(chooseFreeUpgrade(prices, "jeep", 600, 100, 899), 0u);
    // 603 has 3 seconds past the minute: 106 + 3 = 109, which leaves 1 when divided by 4.
    EXPECT_EQ(chooseFreeUpgrade(prices, "jeep", 603, 100, 899), 1u);
    EXPECT_EQ(chooseFreeUpgrade(prices, "jeep", 600, 101, 499), std::nullopt);
    EXPECT_EQ(chooseFreeUpgrade({}, "jeep", 600, 0, 900), std::nullopt);
}

TEST_F(MenuRules, APlanRaisesUpgradesEvenlyWithinTheBudgetAndThePlayersLevels)
{
    VehicleDefinition vehicle(R"({"id": "cart", "name": "Cart", "rube_file": "", "shadowTexture": ""})"_json);
    for (const char* id : {"cart_a", "cart_b"}) {
        VehicleUpgradeDefinition* upgrade = vehicle.upgrades.emplace();
        upgrade->id = id;
        // The values 0 and 2 make every level cost 2 points.
        upgrade->upgradePValues = {"[0, 2]"_json, 0};
    }
    UpgradePlan plan = planUpgrades(vehicle, {{"cart_a", 9}, {"cart_b", 1}}, 9);
    // cart_b stops at the player's level 1 and takes 2 points. cart_a rises to 3 for 6 points, and
    // a fourth level would bring the sum from 8 to 10, over the budget of 9.
    EXPECT_EQ(plan["cart_a"].level, 3);
    EXPECT_EQ(plan["cart_a"].pValue, 6);
    EXPECT_EQ(plan["cart_b"].level, 1);
    // Just the part up to the first underscore goes, and an id without one stays whole.
    EXPECT_EQ(stripPrefix("cart_air_brake"), "air_brake");
    EXPECT_EQ(stripPrefix("engine"), "engine");
}

TEST_F(MenuRules, ACountEndsOnItsTargetAndGivesTheScaleBackEvenWhenStopped)
{
    Label* label = make<Label>();
    label->setScale(2);
    showScene()->addChild(label);
    label->runAction(AnimateNumericTextTo::create(0.3f, 5000, 1200, "+"));
    runFor(0.5f);
    EXPECT_EQ(label->getText(), "+1 200");
    EXPECT_EQ(label->getScale(), 2);

    label->runAction(AnimateNumericTextTo::create(1, 0, 10, ""));
    runFrames(3);
    // The label is enlarged while it counts, so stopping it after three frames catches it at the
    // wrong scale, from which it must return to 2.
    EXPECT_GT(label->getScale(), 2.2f);
    label->stopAllActions();
    runFrames();
    EXPECT_EQ(label->getScale(), 2);
}

} // namespace
