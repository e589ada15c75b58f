/*
 * Checks how levels and worlds are read, found, reloaded and rated. The fixture writes a small set
 * of worlds and levels, and the tests reach them through the managers or make single levels and
 * blocks from a patched base record. Levels and worlds refer to each other, and a running race
 * holds pointers into a level, so several tests compare pointers across a reload. Random values
 * come from fixed seeds so that they can be worked out by hand.
 */
#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/levels/TerrainBlockBody.h"
#include "content/levels/WorldManager.h"
#include "engine/io/Clock.h"
#include "tests/support/ContentTest.h"

using namespace testing;

namespace {

// The ground is the expression x, so a height equals its position unless a test changes the
// algorithm. The patches merge into nested objects: a new expr alone keeps the type.
const auto kLevel = R"({
    "id": "x", "buttonId": "button", "title": "Title", "description": "Text", "logo": "logo.png", "gravity": [0, -10],
    "algorithm": {"type": "expr", "expr": "x"}, "coinMultiplier": 1, "blockRandomSeed": 1, "levelTier": 0,
    "blocks": [{"id": "hills", "type": "algorithm", "length": 20.5, "lengthVar": 0}], "gfxDefinitionFile": "look.json"})"_json;

// The weight of 10 keeps the two daily factors apart, so that swapping them would change the
// height.
const char* const kDaily =
    R"({"id": "d", "levelType": "dailyrace", "levelTier": 1, "algorithm": {"type": "exprdaily", "expr": "k0 + 10*k1"}})";

} // namespace

// Every test gets a new fixture, so these files are written again before each test body runs.
class Levels : public ContentTest {
protected:
    Levels()
    {
        // One world is empty and one has just a daily level. The tutorial is written below but
        // belongs to no world.
        writeAsset("json/worlds.json", R"({"worlds": [
            {"id": "empty", "name": "", "icon": "", "raceUnlockDistance": 0, "levels": []},
            {"id": "first", "name": "", "icon": "", "raceUnlockDistance": 0, "levels": ["x.json", "x_long.json"]},
            {"id": "second", "name": "", "icon": "", "raceUnlockDistance": 0, "levels": ["d.json"]}]})");
        writeAsset("json/events.json", R"({"raceEvents": []})");
        writeAsset("json/levels/look.json", R"({"finishLine": {"texture": ""}, "themes": [], "backgroundLayers": []})");
        writeLevel("x.json", R"({"jsonBlockFile": "scene.json", "firstCoinPosition": -3})");
        writeLevel("x_long.json", R"({"id": "x_long", "levelType": "fixedshort", "referenceQualifyTime": 60})");
        writeLevel("d.json", kDaily);
        writeLevel("tutorial.json", R"({"id": "tutorial"})");
    }

    void writeLevel(const std::string& file, const char* changes)
    {
        writeAsset("json/levels/" + file, patched(kLevel, changes).dump());
    }

    static LevelManager& levels() { return *LevelManager::getInstance(); }
    static LevelDefinition level(const char* changes) { return LevelDefinition(patched(kLevel, changes)); }
    static BlockDefinition block(const char* changes) { return BlockDefinition(patched(kLevel["blocks"][0], changes)); }
};

TEST_F(Levels, AreFoundByTheIdsThatResultsAreKeptUnder)
{
    const LevelDefinition* daily = levels().getLevelDefinitionByFilename("d.json");
    // Only the daily level puts the number into its id. Tournament results share the qualify
    // ending, and -1 gives the bare id.
    EXPECT_EQ(daily->getId(2, GameMode::Default), "d_2_race");
    EXPECT_EQ(daily->getId(2, GameMode::Tournament), "d_2_qualify");
    EXPECT_EQ(daily->getId(-1, GameMode::Qualify), "d");
    EXPECT_EQ(levels().getLevelDefinition(0)->getId(2, GameMode::Default), "x");

    // x is also the beginning of x_long, so the longer id has to win for x_longqualify. An ending
    // is taken off with or without an underscore, and for a daily level its number goes too.
    for (const auto& [text, id] :
         {std::pair{"x_long", "x_long"}, {"x_longqualify", "x_long"}, {"x_qualify", "x"}, {"d_2_race", "d"}}) {
        EXPECT_EQ(levels().getLevelDefinitionById(text)->id, id);
    }
    EXPECT_EQ(levels().getLevelDefinitionById("other"), nullptr);
    // All four levels share this button id from the base record, and the first of them is
    // returned.
    EXPECT_EQ(levels().getLevelDefinitionByButtonId("buttonqualify")->id, "x");
    EXPECT_EQ(levels().getLevelDefinitionByButtonId("button_2"), nullptr);
    EXPECT_EQ(LevelManager::getGameMode("d_2_qualify"), GameMode::Qualify);
    // Indexes count from 0, so with three levels in worlds and the tutorial, 4 is the first one
    // past the end.
    EXPECT_EQ(levels().getLevelDefinition(4), nullptr);
    EXPECT_EQ(takeErrors(), Errors{"Invalid level index: 4"});
}

TEST_F(Levels, WorldsHoldTheirLevelsInOrder)
{
    const LevelDefinition* track = levels().getLevelDefinitionById("x_long");
    const WorldManager& worlds = *WorldManager::getInstance();
    const WorldDefinition* first = worlds.getDefinition("first");
    EXPECT_EQ(track->worldId, "first");
    EXPECT_EQ(levels().getLevelDefinitionById("tutorial")->worldId, "");
    EXPECT_EQ(first->getLevel(1), track);
    EXPECT_EQ(first->getLevel(2), nullptr);
    // getLevelIndex counts from 1 while getLevel counts from 0: the same track is number 2 here
    // and index 1 above. A level of another world gives -1.
    EXPECT_EQ(first->getLevelIndex("x_long"), 2);
    EXPECT_EQ(first->getLevelIndex("d"), -1);
    EXPECT_EQ(first->getDistanceLevel()->id, "x");
    // Both levels of this world have tier 0, but the distance level is left out. The daily level
    // has tier 1, above the limit.
    EXPECT_THAT(first->getLevelDefinitionsWithMaxTier(0), ElementsAre(track));
    EXPECT_THAT(worlds.getDefinitionByLevelId("d")->getLevelDefinitionsWithMaxTier(0), IsEmpty());
    // Takes the plain level id only, not the longer form that results are kept under.
    EXPECT_EQ(worlds.getDefinitionByLevelId("d_2_race"), nullptr);
    // No world asks for any distance, yet neither the empty one nor the one with just a daily
    // level is listed.
    EXPECT_THAT(worlds.getUnlockedWorlds(), ElementsAre(first));
}

TEST_F(Levels, ReloadingOneLevelKeepsWhatARaceStillUses)
{
    // These pointers are taken before the reload, as a running race would hold them; each is used
    // again afterwards.
    LevelDefinition* running = levels().getLevelDefinition(0);
    const BlockDefinition* oldBlock = running->blocks.front();
    const Algorithm* oldGround = running->algorithm;
    const LevelGfxDefinition* look = running->getGfxDefinition();

    writeLevel("x.json", R"({"algorithm": {"expr": "2*x"}, "blocks": []})");
    levels().reloadLevel(running);
    // The level is changed in place, so the old pointer to it sees the new ground: 2 * 3 = 6.
    EXPECT_EQ(running->getTerrainHeight(3, {}), 6);
    EXPECT_TRUE(running->blocks.empty());
    // The new file no longer names a block file, and the earlier one stays, with the folder put
    // before its name. The first coin position, also gone from the file, goes back to the default
    // instead.
    EXPECT_EQ(running->jsonBlockFile, "json/levels/scene.json");
    EXPECT_EQ(running->firstCoinPosition, GameData::getInstance()->defaultFirstCoinPosition);
    EXPECT_EQ(oldBlock->id, "hills");
    // The old algorithm still gives x for a race that holds it, although the level now has
    // another.
    EXPECT_EQ(oldGround->getHeight(3, {}), 3);
    // Levels that name the same look file share one definition, and reloading one level must not
    // replace it for the others.
    EXPECT_EQ(levels().getLevelDefinition(1)->getGfxDefinition(), look);
}

TEST_F(Levels, ADailyLevelChangesWithTheDayUnlessItsSeedIsForced)
{
    // Looks the level up again through its world after both reloads, so the world has to lead to
    // the level as it was read last.
    const auto heightAfterDays = [](int days) {
        engine::clock::jumpCalendar(std::chrono::days(days));
        WorldManager::getInstance()->reload();
        levels().reload();
        return WorldManager::getInstance()->getDefinition("second")->getLevel(0)->getTerrainHeight(0, {});
    };
    // A level made on its own, outside the manager, has both factors at 1: 1 + 10 * 1 = 11.
    EXPECT_EQ(level(kDaily).getTerrainHeight(0, {}), 11);
    const float today = levels().getLevelDefinitionById("d")->getTerrainHeight(0, {});
    EXPECT_EQ(heightAfterDays(0), today);
    EXPECT_NE(heightAfterDays(1), today);
    // With a forced seed the day no longer matters. Each factor is 0.6 + 0.8 * draw: 0.81472 gives
    // 1.25178, and 0.13548 gives 0.708382, which the expression multiplies by 10.
    GameData::getInstance()->forceDailySeed = 5489; // draws 0.81472 and 0.13548 of the range
    EXPECT_NEAR(heightAfterDays(1), 1.25178 + 7.08382, 1e-4);
}

TEST_F(Levels, HeightsComeFromTheAlgorithm)
{
    EXPECT_EQ(level(R"({"algorithm": {"scale": [2, 3], "offset": [1, 1]}})").getTerrainHeight(10, {5, 2}), 96);

    const LevelDefinition builtIn = level(R"({"algorithm": {"type": "code", "id": "countryside", "scale": [2, 3]}})");
    // Pins the shape of the built-in ground at three places, so that a change to its formula shows
    // up here.
    for (const auto& [x, height] : {std::pair{0.0f, -0.5134f}, {100, -0.1128f}, {1000, -6.8046f}}) {
        EXPECT_NEAR(builtIn.getTerrainHeight(x, {100, 50}), height, 1e-3);
    }

    // A level whose algorithm is unknown or absent is still made: its ground is flat at 0 and the
    // error is reported.
    EXPECT_EQ(level(R"({"algorithm": {"type": "code", "id": "moon"}})").getTerrainHeight(1, {}), 0);
    EXPECT_EQ(level(R"({"algorithm": null})").getTerrainHeight(1, {}), 0);
    EXPECT_EQ(takeErrors(),
              (Errors{"Code algorithm not found: moon", "Mandatory field \"algorithm\" missing from Level"}));
}

TEST_F(Levels, BlocksVaryWithTheirIndex)
{
    // Index 3 with this seed draws 0.62945 from -1 to 1.
    const BlockDefinition bridge =
        block(R"({"id": "bridge", "type": "code", "lengthVar": 10, "seed": 5486, "yOffset": 1,
        "yOffsetVar": 2, "terrainOffsetExpr": "offset_y * x / length", "forcedExpr": "1 - (index - 2)^2"})");
    // Outside the 10.5 to 30.5 that length and variance allow, so this is not a varied length.
    EXPECT_EQ(bridge.getLength(0, 0), 50);
    // The index is added to the seed, 5486 + 3 = 5489. The length is 20.5 + 10 * 0.62945 = 26.79,
    // cut to a whole number.
    EXPECT_EQ(bridge.getLength(0, 3), 26);
    EXPECT_NE(bridge.getYOffset(4), bridge.getYOffset(3));
    // offset_y is 1 + 2 * 0.62945 = 2.2589, and position 5 of length 10 takes half of it.
    EXPECT_NEAR(bridge.getTerrainOffset(5, 10, 3), 2.2589 / 2, 1e-4);
    // The expression gives 1 at index 2 and 0 at index 3; a block is forced when the value is
    // above 0.
    EXPECT_TRUE(bridge.isForced(2));
    EXPECT_FALSE(bridge.isForced(3));

    TerrainBlockBody body;
    body.extraWidth = 0.25f;
    BlockDefinition handMade = block(R"({"type": "json", "yOffset": 1})");
    handMade.body = &body;
    EXPECT_EQ(handMade.getLength(0, 0), 20.5f);
    // A hand-made block grows by its body's extra width per index, 20.5 + 3 * 0.25, and ignores
    // its own yOffset.
    EXPECT_EQ(handMade.getLength(0, 3), 21.25f);
    EXPECT_EQ(handMade.getYOffset(3), 0);
    EXPECT_FALSE(handMade.isForced(3));
}

TEST_F(Levels, StarsCountTheCriteriaThatAreMet)
{
    LevelDefinition rated = level(R"({"starCriteria": [50, 100, 150, 200]})");
    // A distance of 100 reaches 50 and 100, so two stars. A time of 100 stays within 100, 150 and
    // 200, so three. A value equal to a criterion meets it either way, and a daily race gives no
    // stars.
    for (const auto& [type, stars] :
         {std::pair{LevelType::Distance, 2}, {LevelType::FixedShort, 3}, {LevelType::DailyRace, 0}}) {
        rated.levelType = type;
        EXPECT_EQ(rated.getStarCount(100), stars);
    }
}

TEST_F(Levels, TheDivisionLadderHasFiftyRows)
{
    // Each row is 2% of the reference time wide, 1.2 for 60. A time equal to a limit belongs to
    // the next row, so 60 is in 2, and 61.8 lies between 61.2 and 62.4, in 3. Even 10 gets no
    // better than 2; a negative time gets the last row, as does one beyond the ladder.
    for (const auto& [time, division] :
         {std::pair{10.0f, 2}, {60, 2}, {61.8f, 3}, {119.9f, 50}, {1e9f, 50}, {-1, 50}}) {
        EXPECT_THAT(levels().getDivision("x_long", time), FieldsAre(division, 1020 - 20 * division, time));
    }
    const auto limits = levels().getDivisionLimits("x_long");
    EXPECT_THAT(limits->front(), FieldsAre(1, 1000, 60));
    EXPECT_THAT(limits->back(), FieldsAre(50, 20, FloatEq(118.8f)));
    // Points run evenly between the rows: 15 over the reference is 12.5 rows of 20 points, and
    // 1000 - 250 = 750.
    EXPECT_EQ(levels().getPoints("x_long", 75), 750);
    EXPECT_EQ(levels().getPoints("other", 0), 0);
    // An unknown level gives no points but still has a ladder. The result fits a reference of 10,
    // where row 27 runs from 15.0 to 15.2.
    EXPECT_EQ(levels().getDivision("other", 15.1f).division, 27);
}
