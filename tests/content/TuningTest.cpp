#include "content/Economy.h"
#include "content/GameData.h"
#include "content/values/ValueSequence.h"
#include "core/json/JsonParser.h"
#include "tests/support/ContentTest.h"

#include <array>
#include <climits>

using namespace testing;
using Json = nlohmann::json;

class Tuning : public ContentTest {
protected:
    // As the server would: a list of copies of the file's first record, each with its own changes.
    template <typename Table>
    static void pushList(Table& table, const char* file, const char* key, std::vector<const char*> changes)
    {
        const Json record = parseJsonFile(file)[key][0];
        Json list = Json::array();
        for (const char* change : changes) {
            list.push_back(patched(record, change));
        }
        table.init(Json{{key, list}}.dump(), true);
    }

    GameData& data = *GameData::getInstance();
    Economy& economy = *Economy::getInstance();
};

TEST_F(Tuning, AServerTextChangesOnlyItsKeysUntilAReload)
{
    const float countdown = data.startCountdown;
    const float gameOverTime = data.gameOverTime;
    const float level = economy.getPlayerLevel(5000);
    const LeagueDefinition* league = data.leagues.front();
    const IAPDefinition* pack = economy.iapItems.front();
    const std::string names = league->title + pack->name;

    data.init("", true);
    data.init(R"({"startCountdown": 9, "leagues": [], "gameServerProduction": []})", true);
    economy.init(R"({"iapItems": [], "vehicleUnlockPrices": {"new": 5}})", true);
    EXPECT_EQ(data.startCountdown, 9);
    EXPECT_EQ(data.gameOverTime, gameOverTime);
    EXPECT_THAT(data.gameServerProduction, AllOf(SizeIs(3), Each(Field(&GameServerDefinition::port, 22993))));
    EXPECT_EQ(economy.getPlayerLevel(5000), level);
    EXPECT_EQ(economy.getVehicleUnlockPrice("new"), 5);
    EXPECT_EQ(economy.getVehicleUnlockPrice("jeep"), 99999);
    EXPECT_TRUE(economy.iapItems.empty());
    EXPECT_EQ(league->title + pack->name, names);

    data.reload();
    EXPECT_EQ(data.startCountdown, countdown);
}

TEST_F(Tuning, ABrokenServerTextIsReportedAndReadingGoesOn)
{
    data.init("{", true);
    data.init(R"({"vehicles": 1, "maxDailyMissions": 8, "gameServerDevelopment": [{"host": "h"}]})", true);
    EXPECT_THAT(takeErrors(), ElementsAre(StartsWith("JSON parse error"), HasSubstr("value is not an array."),
                                          "Mandatory field \"port\" missing from GameServerDefinition"));
    EXPECT_EQ(data.maxDailyMissions, 8);
}

TEST_F(Tuning, NoKindOfValueUnderAnyKeyCrashesALookup)
{
    Json keys = parseJsonFile("json/gamedata.json");
    keys.update(parseJsonFile("json/economy.json"));
    for (const Json& value : R"([null, true, -1, 1e30, "(", [], [null], [[]], {}, {"from": [], "to": 0}])"_json) {
        for (Json& member : keys) {
            member = value;
        }
        data.init(keys.dump(), true);
        economy.init(keys.dump(), true);
        data.getNextMajorLeague(1);
        data.getTierByRank(1);
        economy.getVideoRewardForRank(1);
        EXPECT_TRUE(std::isfinite(economy.getPlayerLevel(INT_MAX)));
        EXPECT_THAT(takeErrors(), Not(IsEmpty())) << value;
    }
}

TEST_F(Tuning, LeaguesAndTiersFollowTheRank)
{
    pushList(data, "json/gamedata.json", "leagues",
             {R"({"minRank": 0})", R"({"minRank": 100, "majorLeagueLevel": 1})",
              R"({"minRank": 100, "majorLeagueLevel": 1})", R"({"minRank": 300, "majorLeagueLevel": 1})"});
    const auto& leagues = data.leagues;
    EXPECT_EQ(data.getLeagueByRank(-5), leagues[0]);
    EXPECT_EQ(data.getLeagueByRank(150), leagues[1]);
    EXPECT_EQ(data.getNextLeague(150), leagues[2]);
    EXPECT_EQ(data.getNextLeague(300), nullptr);
    EXPECT_EQ(data.getMajorLeagueByRank(300), leagues[1]);
    EXPECT_EQ(data.getNextMajorLeague(99), leagues[1]);
    EXPECT_EQ(data.getNextMajorLeague(100), nullptr);
    EXPECT_THAT(data.getMajorLeagueParts(1), ElementsAre(leagues[1], leagues[2], leagues[3]));

    data.levelTierRanks = {0, 500, 1500};
    for (const auto& [rank, tier] : {std::pair{-1, 0}, {499, 0}, {500, 1}, {2000, 2}}) {
        EXPECT_EQ(data.getTierByRank(rank), tier) << rank;
    }

    data.init(R"({"leagues": [], "levelTierRanks": []})", true);
    EXPECT_EQ(data.getNextLeague(0), nullptr);
    EXPECT_EQ(data.getMajorLeagueByRank(0), nullptr);
    EXPECT_EQ(data.getNextMajorLeague(0), nullptr);
    EXPECT_EQ(data.getTierByRank(0), -1);
}

TEST_F(Tuning, RewardsFollowTheRank)
{
    pushList(economy, "json/economy.json", "dailyRewards",
             {R"({"minRank": 0})", R"({"minRank": 100, "dailyRewardCoins": [7]})",
              R"({"minRank": 300, "dailyRewardCoins": []})"});
    for (const auto& [rank, index] : {std::pair{-1.0f, 0}, {99.5f, 0}, {100, 1}, {1000, 2}}) {
        EXPECT_EQ(economy.getDailyRewardForRank(rank), economy.dailyRewards[index]) << rank;
    }
    EXPECT_EQ(economy.getVideoRewardForRank(100), 14);
    EXPECT_EQ(economy.getVideoRewardForRank(300), 0);
    economy.init(R"({"dailyRewards": []})", true);
    EXPECT_EQ(economy.getVideoRewardForRank(100), 0);
}

// An upgrade is felt most at its first levels: the shipped curve of every effect goes a fifth of its way at the first
// level, half of it by the fifth, and each level moves it less than the one before. The named curves that a vehicle
// chooses where a lever must be felt at once go further at the first level and reach the same end; "leap" then goes on
// in even steps until it meets the shipped curve half-way, so that the upper levels stay where that one has them.
// "sharp" is for a lever that the vehicle gains little more from after its first levels, such as a pull that more of
// would only tip it over: most of it at the first level, little after.
TEST_F(Tuning, UpgradesTakeTheirBiggestStepsFirst)
{
    struct Case {
        const char* curve;
        std::array<float, 7> values; // at the levels below
        float evenSteps;             // how far a step may outgrow the one before: 0 when each is smaller
    };
    constexpr std::array<int, 7> levels{0, 1, 2, 3, 5, 10, 19};
    const Case cases[] = {
        {R"({"from": 10, "to": 110})", {10, 32.94, 42.44, 49.74, 61.3, 82.55, 110}, 0},
        {R"({"from": 10, "to": 110, "curve": "keen"})", {10, 47.48, 57.22, 64.05, 74.08, 90.74, 110}, 0},
        {R"({"from": 10, "to": 110, "curve": "leap"})", {10, 49.08, 52.8, 56.52, 63.96, 82.55, 110}, 0.001},
        {R"({"from": 10, "to": 110, "curve": "sharp"})", {10, 71.22, 78.71, 83.52, 90.05, 99.85, 110}, 0},
    };
    for (const Case& c : cases) {
        ValueSequence<float> curve(Json::parse(c.curve), 0);
        curve.setSize(20);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_NEAR(curve[levels[i]], c.values[i], 0.05) << c.curve << " at level " << levels[i];
        }
        for (int level = 2; level < 20; ++level) {
            EXPECT_LT(curve[level] - curve[level - 1], curve[level - 1] - curve[level - 2] + c.evenSteps)
                << c.curve << " at level " << level;
        }
    }
}

TEST_F(Tuning, EconomyArithmetic)
{
    economy.init(R"({"player_level_xp": [70, 100, 300], "cupTimerSkipCostPerHour": 10, "coinValueRampStartValue": 0.5,
        "coinValueRampEndPositionDistance": 1000, "maxCoinValuePerChunkDistance": 10,
        "coinValueRampEndPositionRace": 0, "maxCoinValuePerChunkRace": 4})",
                 true);
    for (const auto& [xp, level] : {std::pair{0, 1.0f}, {50, 1.5f}, {100, 2}, {200, 2.5f}, {300, 3}}) {
        EXPECT_EQ(economy.getPlayerLevel(xp), level) << xp;
    }
    for (const auto& [position, coins] : {std::pair{-9.0f, 5.0f}, {500, 7.5f}, {2000, 10}}) {
        EXPECT_EQ(economy.getCoinsPerChunk(position, LevelType::Distance), coins) << position;
    }
    EXPECT_EQ(economy.getCoinsPerChunk(0, LevelType::FixedShort), 4);
    for (const auto& [seconds, gems] : {std::pair{0, 0}, {1, 1}, {3600, 10}, {3601, 11}}) {
        EXPECT_EQ(economy.convertTimeToGems(seconds), gems) << seconds;
    }
    for (const auto& [price, pretty] : {std::pair{-1.0f, 0},
                                        {87, 87},
                                        {999.7f, 1000},
                                        {1234.5f, 1200},
                                        {1e12f, INT_MAX},
                                        {INFINITY, INT_MAX},
                                        {NAN, 0}}) {
        EXPECT_EQ(Economy::getPrettyPrice(price, 2), pretty) << price;
    }
}

using EconomyLoading = ContentTest;

TEST_F(EconomyLoading, PriceTiersUseTheCurvesOfTheSameFile)
{
    const char* changes =
        R"({"namedExpressions": {"half": "0.5"}, "upgradePriceTiers": [{"from": 0, "to": 80, "curve": "half"}]})";
    writeAsset("json/economy.json", patched(parseJsonFile("json/economy.json"), changes).dump());
    EXPECT_EQ(Economy::getInstance()->upgradePriceTiers.at(0)[3], 40);
}
