/*
 * Checks where a course lays its coins, fuel and sacks, and what happens from the moment one is
 * touched until it pays. Laid items are looked up with findAll() after flying the car along the
 * course; others are made by put() at a chosen place. Taking an item and being paid for it are
 * separate moments with a flight to the HUD between them, so many tests look once during the
 * flight and once after it.
 */
#include "content/objects/CollectibleManager.h"
#include "progress/PlayerInfo.h"
#include "progress/missions/MissionManager.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "tests/support/CourseHarness.h"
#include "world/collectibles/CoinCollectible.h"
#include "world/collectibles/CoinSackCollectible.h"
#include "world/collectibles/FuelCollectible.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class Collectibles : public CourseTest {
protected:
    // The layer takes the item in and may let it go once it is collected. A test that looks at it
    // later therefore keeps a Handle, or a Weak when its disappearance is what is tested.
    Collectible* put(const std::string& id, b2Vec2 position)
    {
        Collectible* item =
            CollectibleManager::create(CollectibleManager::getInstance()->getDefinition(id), layer(), position);
        layer().addContent(item, 9);
        return item;
    }

    Collectible* putOnCar(const std::string& id) { return put(id, car().getChassis()->GetPosition()); }
    // Counts the HUD's own sprites too, so compare it with a count taken beforehand.
    int hudSprites() const { return static_cast<int>(findAll<Sprite>(layer().getGameUiLayer()).size()); }

    // Where every fuel canister up to that distance was laid, to the unit.
    std::set<int> canistersUpTo(float distance)
    {
        // Flies in steps of 10 so that the course is laid along the way. The set folds a canister
        // seen from several stops into one entry.
        std::set<int> xs;
        for (float x = 10; x < distance; x += 10) {
            flyTo(x, 0.5f);
            for (const FuelCollectible* canister : findAll<FuelCollectible>())
                xs.insert(static_cast<int>(canister->getPositionX()));
        }
        return xs;
    }
};

} // namespace

TEST_F(Collectibles, CoinsLieInRowsAboveTheGroundLargestFirst)
{
    race(R"({"algorithm": {"expr": "x < 10 ? 0 : (x - 10) / 10"}, "firstCoinPosition": 30, "coinHeightOffset": 0.5})");
    runFor(2.5f);
    const std::vector<CoinCollectible*> coins = findAll<CoinCollectible>();
    ASSERT_GE(coins.size(), 3u);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // The ground rises by a tenth from x = 10, so the first coin, at 30.15, has ground at
        // 2.015 below it and lies 2.1 higher, at 4.115.
        const float x = 30.15f + 1.5f * i;
        EXPECT_NEAR(coins[i]->getPositionX(), x, 1e-3);
        EXPECT_NEAR(coins[i]->getPositionY(), (x - 10) / 10 + 1.5f * 1.4f, 1e-2);
    }
    EXPECT_TRUE(std::ranges::is_sorted(coins, std::greater(), [](auto* coin) { return coin->getDefinition().amount; }));

    // Coins left behind are removed, so the pointers in the list above must not be used from here
    // on.
    flyTo(100);
    runFrames(20);
    EXPECT_GT(findAll<CoinCollectible>().front()->getPositionX(), 55);
}

TEST_F(Collectibles, FuelGrowsScarcer)
{
    race(R"({"firstCoinPosition": 50, "coinSpawnDistance": 40, "fuelDensity": 3, "fuelDensityIncrease": 1})");
    runFor(2);
    // A column before the chunks 2, 6 and 11.
    EXPECT_THAT(canistersUpTo(500), ElementsAre(128, 288, 488));
}

TEST_F(Collectibles, ACanisterOverAGapWaitsForGround)
{
    // The two chains leave a hole from 10 to 10.9 within their block. That block starts at 50, so
    // the hole runs from 60 to 60.9 and the canister belongs just past its far edge.
    race(R"({"firstCoinPosition": 12, "coinSpawnDistance": 25, "fixedBlockOrder": ["dunes", "dunes", "gap", "dunes"]})",
         R"({"body": [{"name": "gap", "customProperties": [{"name": "maxCount", "int": 1}], "fixture": [
            {"chain": {"vertices": {"x": [0, 10], "y": [0, 0]}}}, {"chain": {"vertices": {"x": [10.9, 40], "y": [0, 0]}}}]}]})");
    runFor(2.5f);
    flyTo(40, 0.5f);
    // Creeps on by hundredths, since a larger step could carry the canister further past the edge
    // than the tolerance allows.
    for (int i = 0; i < 60; ++i)
        flyTo(40.01f + i * 0.01f);
    ASSERT_NE(level().getNextFuelNode(), nullptr);
    EXPECT_NEAR(level().getNextFuelX(), 60.95f, 0.06f);
}

TEST_F(Collectibles, ACoinFliesToTheHudAndPaysOnceOnArrival)
{
    race();
    const int coins = PlayerInfo::instance->getCoins();
    const int sprites = hudSprites();
    const Weak<Collectible> coin = putOnCar("coin-25");
    runFor(0.5f);
    EXPECT_EQ(coin.get(), nullptr);
    EXPECT_EQ(hudSprites(), sprites + 1);
    EXPECT_EQ(PlayerInfo::instance->getCoins(), coins);
    runFor(0.25f);
    EXPECT_EQ(hudSprites(), sprites);
    EXPECT_EQ(PlayerInfo::instance->getCoins(), coins + 25);
    EXPECT_EQ(layer().getRaceInfo()->collectedCoins, 25);
}

TEST_F(Collectibles, AGhostTakesOnlyWhatItMayAndEarnsNothing)
{
    race();
    const int coins = PlayerInfo::instance->getCoins();
    PhysicsObject ghost(layer().getSimulation(), PhysicsObject::Type::Ghost, false);
    ghost.createBody(false, {15, 9}, 0, 0, false);
    // A sensor, so it touches the coins without pushing anything.
    ghost.createFixture(PhysicsObject::Shape::Box, {1, 1}, 1, 0, 1 << 13, 1 << 5, true, {0, 0});
    // Both coins lie at the same spot and differ in the added collecter type alone, so that must
    // be what decides which one is taken.
    const Handle<Collectible> kept = put("coin-5", {15, 9}), taken = put("coin-5", {15, 9});
    taken->addCollecterType(PhysicsObject::Type::Ghost);
    runFor(1);
    EXPECT_FALSE(kept->isCollected());
    EXPECT_TRUE(taken->isCollected());
    EXPECT_EQ(PlayerInfo::instance->getCoins(), coins);

    // Once the HUD shows its fuel gauge, a canister flies there; the ghost's must not keep the player's empty tank
    // from ending the run.
    runFor(2);
    ASSERT_NE(layer().getGameUiLayer()->getFuelIcon(), nullptr);
    const Handle<Collectible> canister = put("fuel-canister", {15, 9});
    canister->addCollecterType(PhysicsObject::Type::Ghost);
    // Far shorter than a canister's flight, which takes over 0.7 seconds: a refuel that had been
    // started would still be pending now.
    runFor(0.1f);
    EXPECT_TRUE(canister->isCollected());
    EXPECT_FALSE(car().isRefuelPending());
}

TEST_F(Collectibles, FuelArrivesAfterItsFlight)
{
    race();
    runFor(3);
    putOnCar("fuel-canister");
    // The flight ends between 0.7 and 0.85 seconds, so the tank is looked at on either side of
    // that.
    runFor(0.7f);
    const float before = car().getFuel();
    EXPECT_TRUE(car().isRefuelPending());
    runFor(0.15f);
    EXPECT_FALSE(car().isRefuelPending());
    // The tank must be nearly full and must also have gained, even if it held more than 99 before.
    EXPECT_GT(car().getFuel(), std::max(before, 99.0f));
}

TEST_F(Collectibles, ChestsAndTokensCountForTheRace)
{
    race();
    const Weak<Collectible> chest = putOnCar("track-chest");
    putOnCar("daily-toolbox-token");
    runFor(0.8f);
    EXPECT_EQ(layer().getRaceInfo()->collectedTokens, 2);
    EXPECT_EQ(chest.get(), nullptr);
}

TEST_F(Collectibles, ASackAdvancesItsMissionAndBurstsFiveTimes)
{
    race(R"({"id": "amber_distance", "buttonId": "amber_distance"})");
    const auto mission = MissionManager::getInstance()->getBackgroundMission("amber_distance_mission");
    const float target = mission->getNextLevelTarget();
    runFor(2);
    // The sack is laid as the car gets near. Giving up 100 past the target keeps the loop finite
    // if none appears.
    for (float x = 10; !level().getNextDistanceTargetNode() && x < target + 100; x += 10)
        flyTo(x, 0.5f);
    const Weak<Collectible> sack = level().getNextDistanceTargetNode();
    ASSERT_NE(sack.get(), nullptr);
    const float sackX = sack->getPositionX();
    EXPECT_GE(sackX, target);

    // Coins lying around the sack would otherwise be picked up as well and blur what the sack
    // itself pays and shows.
    for (CoinCollectible* coin : findAll<CoinCollectible>())
        coin->getBody()->SetEnabled(false);
    const int coins = PlayerInfo::instance->getCoins();
    placeCar({sackX, 1.2f});
    // Handles rather than plain pointers: they keep finished sprites alive, so a later sprite
    // cannot get the same address and be counted as one already seen.
    std::set<Handle<Sprite>> bursts;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames();
        for (Sprite* sprite : findAll<Sprite>(layer().getGameUiLayer())) {
            if (sprite->getGlobalZOrder() == 1)
                bursts.insert(sprite);
        }
    }
    const int reward = mission->getCompletionReward().first;
    EXPECT_EQ(mission->getLevel(), 1);
    EXPECT_EQ(layer().getDistanceTarget(), sackX);
    EXPECT_GE(PlayerInfo::instance->getCoins(), coins + reward);
    // Whole hundreds count: a reward of 250 gives 2 + 1 = 3 sprites a burst and 15 in all, while
    // 500 or more gives 6 a burst and 30.
    EXPECT_EQ(std::ssize(bursts), 5 * (std::min(reward / 100, 5) + 1));
}
