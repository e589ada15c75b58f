// The content that ships: it loads without an error, what it names exists, and it keeps the rules that the game
// relies on without checking them.

#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/objects/CollectibleManager.h"
#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteFrame.h"
#include "progress/RaceEventManager.h"
#include "tests/support/ContentTest.h"

using namespace engine;
using namespace testing;

class ShippedContent : public ContentTest {
protected:
    // Registers the sprite sheets under HD, so that expectImages() finds pictures that exist only
    // as frames inside a sheet. Without this step those names would be reported as missing.
    ShippedContent()
    {
        for (const std::string& file : files().list(files().getAssetRoot() + "/HD")) {
            if (file.ends_with(".plist")) {
                spriteFrames().addSheet(file);
            }
        }
    }

    // A name passes as a frame of a registered sheet or as a file of its own. The check doesn't
    // stop the test, so one run lists all the missing images of a call.
    static void expectImages(std::initializer_list<std::string> names)
    {
        for (const std::string& name : names) {
            EXPECT_TRUE(spriteFrames().find(name) || files().exists(name)) << "no image " << name;
        }
    }

    // Bound before the constructor's body runs. The references are const, so a test can't retune
    // the shared singletons through them.
    const GameData& data = *GameData::getInstance();
    const Economy& economy = *Economy::getInstance();
};

TEST_F(ShippedContent, LeaguesFormALadder)
{
    // An assertion that stops the test, because front() below needs at least one league.
    ASSERT_THAT(data.leagues.size(), AllOf(Gt(0u), Le(25u))); // each has an achievement, in a range of 25 ids
    EXPECT_EQ(data.leagues.front()->minRank, 0);
    int lowestFreeRank = 0;
    for (const LeagueDefinition* league : data.leagues) {
        SCOPED_TRACE(league->title);
        EXPECT_GE(league->minRank, lowestFreeRank);
        // The next league must start at least two ranks higher: after one at rank 0 the next may
        // start at 2, but not at 1. This also rules out equal ranks and a wrong order.
        lowestFreeRank = league->minRank + 2;
        EXPECT_EQ(league->raceRewards.size(), 4u);
        EXPECT_LE(data.getMajorLeagueParts(league->majorLeagueLevel).size(), 4u);
        expectImages({league->icon, league->majorIcon, league->cupBackground});
    }
}

TEST_F(ShippedContent, RewardsCanBeDrawnAndShown)
{
    // Each() passes on an empty list, so the check for emptiness has to be there as well.
    const auto positiveAmounts = AllOf(Not(IsEmpty()), Each(Gt(0)));
    EXPECT_THAT(economy.dailyToolboxGems, positiveAmounts);
    EXPECT_THAT(economy.freeRewardGems, positiveAmounts);
    ASSERT_FALSE(economy.dailyRewards.empty());
    for (const DailyRewardDefinition* reward : economy.dailyRewards) {
        // Looking up a reward by its own lowest rank must give back that very object. Two rewards
        // with the same rank would fail, as the lookup can return only one of them.
        EXPECT_EQ(economy.getDailyRewardForRank(reward->minRank), reward);
        EXPECT_THAT(reward->dailyRewardCoins, positiveAmounts);
        EXPECT_THAT(reward->dailyRewardDistanceRangeFromHighScore, SizeIs(2));
    }
    // Every entry has to be a valid index into specialCupRewards, from 0 to its size less one.
    // Repeated entries pass, and so does a chest that no entry picks.
    EXPECT_THAT(economy.specialCupShuffle,
                AllOf(Not(IsEmpty()), Each(Ge(0)), Each(Lt(std::ssize(economy.specialCupRewards)))));
    for (const SpecialCupRewardDefinition* chest : economy.specialCupRewards) {
        expectImages({chest->chestIcon, chest->chestImageOpen, chest->chestImageClosed});
    }
    for (const IAPDefinition* pack : economy.iapItems) {
        // Comparing two truth values for difference means that exactly one is true: a pack of 100
        // coins and 0 gems passes, while one with both or with neither fails.
        EXPECT_NE(pack->coinAmount > 0, pack->gemAmount > 0) << pack->id;
        expectImages({pack->icon});
    }
    for (const GemsToCoinsDefinition* exchange : economy.gemsToCoinsConversionItems) {
        expectImages({exchange->icon});
    }
    // Starts at 1 because the first entry doesn't decide a level: in TuningTest 0 xp is level 1
    // although that entry is 70. Reaching entry 1 must give exactly level 2, so two equal entries
    // would fail.
    for (int level = 1; level < economy.playerLevelXp.size(); ++level) {
        EXPECT_EQ(economy.getPlayerLevel(economy.playerLevelXp[level]), level + 1);
    }
}

TEST_F(ShippedContent, VehiclesArePricedAndEveryUpgradeLevelCostsAndRatesMore)
{
    const auto& vehicles = VehicleManager::getInstance()->getDefinitions();
    // Stops here on a load error, before the definitions are used below.
    ASSERT_EQ(takeErrors(), Errors{});
    EXPECT_EQ(vehicles.front()->vehicleUnlockRank, 0);
    // Vehicles may share an unlock rank, but none may come after one with a higher rank.
    EXPECT_TRUE(std::ranges::is_sorted(vehicles, {}, &VehicleDefinition::vehicleUnlockRank));
    for (const VehicleDefinition* vehicle : vehicles) {
        SCOPED_TRACE(vehicle->id);
        // Asks the table itself, because the price lookup hides a gap: TuningTest gets 99999 for a
        // vehicle that isn't listed.
        EXPECT_TRUE(economy.vehicleUnlockPrices.contains(vehicle->id));
        EXPECT_TRUE(RubeManager::getInstance()->getValue(vehicle->id));
        EXPECT_EQ(vehicle->upgrades.size(), vehicles.front()->upgrades.size());
        expectImages({vehicle->vehicleIcon});
        for (const VehicleUpgradeDefinition* upgrade : vehicle->upgrades) {
            SCOPED_TRACE(upgrade->id);
            // The golden icon's name is derived by cutting at the first dot: "engine.png" needs
            // "engine_golden.png" beside it.
            expectImages({upgrade->icon, upgrade->icon.substr(0, upgrade->icon.find('.')) + "_golden.png"});
            const ValueSequence<int>& prices = economy.upgradePriceTiers.at(upgrade->upgradePriceTier);
            for (int level = 1; level < upgrade->maxLevels; ++level) {
                // Compares the rounded prices, not the raw ones. Raw prices of 1210 and 1234 rise,
                // but both round to 1200 and would fail here.
                EXPECT_GT(Economy::getPrettyPrice(prices[level], 2), Economy::getPrettyPrice(prices[level - 1], 2));
                // The value at level 0 isn't checked, since the loop starts at 1.
                EXPECT_GE(upgrade->upgradePValues[level], 1);
            }
        }
    }
}

TEST_F(ShippedContent, WorldsArePricedAndTheirLevelsCanBeBuilt)
{
    const LevelManager& levels = *LevelManager::getInstance();
    ASSERT_EQ(takeErrors(), Errors{});
    EXPECT_TRUE(levels.getLevelDefinitionByFilename(data.firstStartLevel));
    const auto& worlds = WorldManager::getInstance()->getDefinitions();
    EXPECT_EQ(economy.getDistanceUnlockPrice(worlds.front()->id), 0);
    for (const WorldDefinition* world : worlds) {
        EXPECT_TRUE(economy.distanceUnlockPrices.contains(world->id)) << world->id;
        EXPECT_TRUE(world->getDistanceLevel()) << world->id;
        expectImages({world->icon});
    }
    for (const LevelDefinition* level : levels.getLevelDefinitions()) {
        SCOPED_TRACE(level->fileName);
        // The id made by getId(1) must lead back to the same file. If levels of two files shared
        // an id, one of them would fail.
        EXPECT_EQ(levels.getLevelDefinitionById(level->getId(1))->fileName, level->fileName);
        // Tiers are positions in levelTierRanks: three ranks give tiers 0 to 2, so no player's
        // rank could ever reach a level of tier 3.
        EXPECT_LT(level->levelTier, std::ssize(data.levelTierRanks));
        // The rule depends on the type: a distance level has its own id as its button, any other
        // level needs a length above zero.
        EXPECT_TRUE(level->levelType == LevelType::Distance ? level->buttonId == level->id : level->levelDistance > 0);
        EXPECT_TRUE(level->jsonBlockFile.empty() || files().exists(level->jsonBlockFile));
        // At least one algorithm block must have no bound on its range and a negative maxCount, so
        // that neither setting limits its use.
        EXPECT_TRUE(level->blocks.find([](const BlockDefinition* block) {
            return block->type == BlockType::Algorithm && !block->range.hasBound() && block->maxCount < 0;
        }));
        for (const BlockDefinition* block : level->blocks) {
            // The shortest length that the variation allows must still be 1: a length of 10 may
            // vary by 9, but not by 10.
            EXPECT_GE(block->length - block->lengthVar, 1) << block->id;
        }

        const LevelGfxDefinition& graphics = *level->getGfxDefinition();
        expectImages({graphics.finishLine.texture});
        for (const LevelTheme* theme : graphics.themes) {
            // A theme may leave its friction at zero as long as the level sets one, since the
            // larger of the two has to be positive.
            EXPECT_GT(std::max(theme->friction, level->friction), 0);
            // Terrain textures are named without an extension, unlike the other images here.
            expectImages({theme->terrainTexture + ".png", theme->terrainCliffTexture + ".png"});
        }
        for (const LayerDefinition* layer : graphics.backgroundLayers) {
            expectImages({layer->texture});
        }
        for (const PropGroup* group : graphics.propGroups) {
            // Strictly greater, so that the varied distance between props can't shrink to zero.
            EXPECT_GT(group->distance, group->distanceVar);
        }
    }
}

// A player who has raced a cup meets its tracks in no other, and no timed track waits outside every cup.
TEST_F(ShippedContent, EveryTimedTrackIsRacedInOneCup)
{
    std::map<std::string, int> cupsOfTrack;
    for (const RaceEventDefinition* cup : RaceEventManager::getInstance()->getDefinitions()) {
        // Counts mentions, so a cup that lists the same track twice fails as well.
        for (const std::string& file : cup->levels)
            ++cupsOfTrack[file];
    }
    for (const WorldDefinition* world : WorldManager::getInstance()->getDefinitions()) {
        for (const LevelDefinition* level : world->levelDefinitions) {
            if (level->levelType == LevelType::FixedShort)
                cupsOfTrack.try_emplace(level->fileName, 0);
        }
    }
    for (const auto& [file, cups] : cupsOfTrack) {
        EXPECT_EQ(cups, 1) << file;
    }
}

TEST_F(ShippedContent, EveryGroundIsContinuousAndNotFlat)
{
    constexpr float kStepMetres = 0.25f;
    constexpr float kSteepestSlope = 8;
    for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
        SCOPED_TRACE(level->fileName);
        float climbed = 0;
        // A step of 0.25 is exact in binary, so x doesn't drift over the 16200 steps.
        for (float x = -50; x < 4000; x += kStepMetres) {
            const float rise = std::abs(level->getTerrainHeight(x + kStepMetres, {}) - level->getTerrainHeight(x, {}));
            // The limit is 8 * 0.25 = 2 of height between neighbouring samples. A height that is
            // not a number fails too, because comparing it is false. The first bad spot ends the
            // test, so a broken level doesn't print thousands of failures.
            ASSERT_LT(rise, kSteepestSlope * kStepMetres) << "at " << x;
            climbed += rise;
        }
        EXPECT_GT(climbed, 0) << "an expression that does not compile gives flat ground";
    }
}

TEST_F(ShippedContent, HasThePickupsThatLevelsLay)
{
    const CollectibleManager& pickups = *CollectibleManager::getInstance();
    for (const char* id : {"fuel-canister", "distance-target", "daily-toolbox-token"}) {
        EXPECT_TRUE(pickups.getDefinition(id)) << id;
    }
    ASSERT_FALSE(pickups.getCoinDefinitions().empty());
    // With a coin of 1, any whole amount can be made up exactly. It has to be the last in the
    // list, and the assertion above keeps back() valid.
    EXPECT_EQ(pickups.getCoinDefinitions().back()->amount, 1);
    for (const CollectibleDefinition* pickup : pickups.getDefinitions()) {
        EXPECT_TRUE(pickup->sensor) << pickup->id;
    }
}
