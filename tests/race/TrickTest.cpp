/*
 * Checks what tricks pay, first with a single TimedTrick fed by hand, then with flips reported to
 * the TrickManager during a race. The second test puts its own tricks.json in front of the game's
 * and has to reload before it drives.
 */
#include "core/json/JsonParser.h"
#include "engine/io/Files.h"
#include "race/TrickManager.h"
#include "tests/race/RaceTest.h"

using TrickTest = RaceTest;

TEST_F(TrickTest, ATimedTrickRisesThroughItsLevelsAndStartsOverOnLanding)
{
    const auto json = nlohmann::json::parse(R"({"tick": 0.5, "levels": [
        {"triggerTick": 3, "text": "B", "bonusPerTick": 2, "tickLengthIncrease": 0.5},
        {"triggerTick": 2, "text": "A", "bonusPerTick": 1}]})");
    TimedTrick trick(JsonParser("Tricks", json), "tick", "levels", TimedTrick::TimedTrickType::Airtime);
    // The second jump has to pay exactly like the first.
    for (int jump = 0; jump < 2; ++jump) {
        std::vector<int> paid;
        paid.reserve(6);
        for (int halfSecond = 0; halfSecond < 6; ++halfSecond)
            paid.push_back(trick.updateTrick(0.5f, 1));
        // Level A pays 1, then B pays 2. B also lengthens the tick from 0.5 to 1 second, so the
        // fifth call falls between two ticks and pays nothing.
        EXPECT_EQ(paid, (std::vector{0, 1, 1, 2, 0, 2}));
        // A zero as second argument ends the jump and clears both the level and the longer tick.
        EXPECT_EQ(trick.updateTrick(0.5f, 0), 0);
    }
}

TEST_F(TrickTest, FlipsPayOncePerNewRotation)
{
    const engine::TempFolder assets;
    engine::files().addSearchPath(assets.path(), true);
    // The airtime and wheelie lists are empty, so that only flips change the coins.
    assets.write("json/tricks.json", R"({"airtimeTick": 1, "airtimeTricks": [], "wheelieTick": 1, "wheelieTricks": [],
        "flipTricks": [{"text": "F", "coinReward": -7}],
        "backflipTricks": [{"text": "B1", "coinReward": 1}, {"text": "B2", "coinReward": 10}],
        "neckflip": {"text": "N", "coinReward": 1000}})");
    TrickManager& tricks = *TrickManager::getInstance();
    tricks.reload();
    drive(sampleRace(GameMode::Distance));

    struct Case {
        std::vector<int> rotations;
        bool driverDown;
        int coins;
    };
    // Positive counts use the backflip list, whose last entry repeats: 1 + 10 + 10 + 10 is 31.
    // Negative counts pay 7 each from the other list. Going back from 2 to 1 pays nothing, but
    // with the driver down every change of the count pays 1000.
    const Case cases[] = {
        {{1, 1, 2}, false, 11},
        {{1, 2, 3, 4, 5, 6}, false, 31}, // no more than four count
        {{-1, -2, -3, -4, -5}, false, 35},
        {{2, 1}, false, 10},
        {{2, 1, 1, -1}, true, 3000},
    };
    for (const Case& c : cases) {
        const int before = career().getCoins();
        layer().getRaceInfo()->trickCoins = 0;
        // Returns the count to zero, so that each case starts as a new jump.
        tricks.updateFlips(0, false);
        for (const int rotations : c.rotations)
            tricks.updateFlips(rotations, c.driverDown);
        EXPECT_EQ(career().getCoins() - before, c.coins);
        EXPECT_EQ(layer().getRaceInfo()->trickCoins, c.coins);
    }
    EXPECT_EQ(career().getGameStatus()->totalneckflips(), 3);
}
