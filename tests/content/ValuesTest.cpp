/*
 * Checks the small value types that content files are read into: enumerations, expressions, number
 * and vector sequences, random choices and pairs. The tests mostly parse a short text and compare
 * the result with numbers that can be worked out by hand. Bad input stands beside good input,
 * because it has to end in a fixed fallback such as 0 or -1. Sequences take their named curves
 * from the Economy singleton, so the test of their forms sets those curves before it builds one.
 */
#include "content/Economy.h"
#include "content/GameEnums.h"
#include "content/WeightedList.h"
#include "content/levels/Algorithm.h"
#include "content/values/Formula.h"
#include "content/values/VarFloat.h"
#include "content/values/VectorSequence.h"
#include "core/json/KRVec2.h"
#include "tests/support/ContentTest.h"

#include <climits>

using namespace testing;
using ContentValues = ContentTest;

TEST_F(ContentValues, EnumerationsHaveExactNames)
{
    EXPECT_EQ(getGameMode("challenge"), GameMode::Challenge);
    EXPECT_EQ(getUpgradeType("stability"), UpgradeType::Stability);
    EXPECT_EQ(getCollectibleType("missiontoken"), CollectibleType::MissionToken);
    EXPECT_EQ(getAlgorithmComponentType("sin"), AlgorithmComponentType::Sin);
    EXPECT_EQ(enumToString(GameState::GameOver), "game-over");
    EXPECT_EQ(getEventUnlockType("distance"), EventUnlockType::Rank);
    // An unknown name falls back to Rank and logs an error. As the list must match exactly, it
    // also shows that the lookups of known names logged nothing.
    EXPECT_EQ(takeErrors(), Errors{"Unknown EventUnlockType 'distance'."});
}

TEST_F(ContentValues, ExpressionsFollowTheirVariablesAndAreZeroWhenBroken)
{
    float x = 0;
    Expression<float> expression;
    // The expression keeps a reference to x, so x has to outlive it and later assignments are seen
    // by evaluate().
    expression.addVariable("x", x);
    const std::pair<const char*, float> cases[] = {
        {"1 + x % 4 * 2", 7},   {"floor(x / 2) + pow(2, 3)", 11}, {"clamp(0, x, 5)", 5},
        {"if(x > 6, 1, 2)", 1}, {"x == 7 ? cos(pi) : 0", -1},     {"x < inf && epsilon > 0", 1},
    };
    for (const auto& [text, value] : cases) {
        // Parsed while x is 0 and evaluated at 7, which would expose a value fixed during parsing.
        // The first case gives 1 + 7 % 4 * 2 = 1 + 3 * 2 = 7.
        x = 0;
        EXPECT_TRUE(expression.parse(text)) << text;
        x = 7;
        EXPECT_EQ(expression.evaluate(), value) << text;
    }
    // The long run of brackets would exhaust the stack of a parser that recursed without a limit.
    // After a failed parse the result is 0, not that of the expression parsed before.
    for (const std::string& text : std::vector<std::string>{"", "x +", "y", "1 ? 2", std::string(50'000, '(')}) {
        EXPECT_FALSE(expression.parse(text));
        EXPECT_EQ(expression.evaluate(), 0);
    }

    Formula formula(R"({"expr": "p * 2"})"_json);
    formula.p = 4;
    EXPECT_EQ(formula.expression.evaluate(), 8);
}

TEST_F(ContentValues, SequencesOfEveryForm)
{
    // Must come first: "square" becomes the curve of sequences that name none. From 0 to 100 in 3
    // levels, the middle is at x = 0.5, and 0.5 * 0.5 * 100 gives 25.
    Economy::getInstance()->init(R"({"namedExpressions": {"square": "x*x"}, "defaultUpgradeCurve": "square"})", true);
    struct Case {
        const char* json;
        std::optional<int> sizeToSet;
        int size;
        std::vector<int> values;
    };
    // Lists repeat their last value past the end, while curves run on: at index 3 of 3 levels x is
    // 1.5, so 10 to 20 gives 25. Fractions are cut towards zero (337.5 to 337, -2.9 to -2),
    // results too big for an int stop at its limits, and not-a-number becomes 0. A bare number is
    // no sequence and reads as -1.
    const Case cases[] = {
        {"[10, 20, 30]", {}, 3, {10, 20, 30, 30}},
        {"[10, 20]", 5, 5, {10, 20, 20}},
        {"[]", {}, 0, {0, 0}},
        {"7", 5, 0, {-1, -1}},
        {R"("x*x + 1")", {}, INT_MAX, {1, 2, 5, 10}},
        {R"("2.9 - 5.8*x")", {}, INT_MAX, {2, -2}},
        {R"({"base": 100, "exp": 0.5, "size": 9})", {}, 9, {100, 150, 225, 337}},
        {R"({"base": 0, "lin": 5, "offset": 1})", {}, INT_MAX, {5, 10, 15}},
        {R"({"from": 10, "to": 20, "curve": "x"})", 3, 3, {10, 15, 20, 25}},
        {R"({"from": 0, "to": 100})", 3, 3, {0, 25, 100}},
        {R"({"from": 10, "to": 20})", 1, 1, {10, 10}},
        {R"({"from": 10, "to": 20})", {}, INT_MAX, {10, 10}},
        {R"({"base": 1, "exp": 1e6})", {}, INT_MAX, {1, 1'000'001, INT_MAX}},
        {R"("x == 0 ? sqrt(-1) : -inf")", {}, INT_MAX, {0, INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ValueSequence<int> sequence(nlohmann::json::parse(c.json), 0);
        // The size is set on a copy, yet the checks below read the original: copies share their
        // state.
        if (ValueSequence<int> copy = sequence; c.sizeToSet) {
            copy.setSize(*c.sizeToSet);
        }
        EXPECT_EQ(sequence.size(), c.size);
        for (int i = 0; i < std::ssize(c.values); ++i) {
            EXPECT_EQ(sequence[i], c.values[i]) << "at " << i;
        }
    }
    // 100 * 1.5^3 = 337.5, plus 1 for each of 3 levels, makes 340.5.
    EXPECT_EQ(ValueSequence<float>(100, 1, 0.5f)[3], 340.5f);
}

TEST_F(ContentValues, VectorSequencesNeedTwoComponents)
{
    // The outer list holds one sequence for x and one for y, not a list of points. Index 2 is past
    // the end of both, so each gives its last value.
    EXPECT_EQ(VectorSequence("[[1, 2], [5]]"_json)[2], engine::Vec2(2, 5));
    EXPECT_EQ(VectorSequence("[[1, 2], 5]"_json)[0], engine::Vec2(1, -1));
    EXPECT_EQ(VectorSequence("[[1, 2]]"_json)[0], engine::Vec2(-1, -1));
}

// Seeded with 5489, the first draws are 0.8147, 0.1355 and 0.9058 of the range.
TEST_F(ContentValues, RandomChoicesRepeatForASeed)
{
    // The draw is stretched to the range -1 to 1: 10 + 2 * (2 * 0.8147 - 1) = 11.2589.
    EXPECT_NEAR(VarFloat(R"({"value": 10, "var": 2})"_json).getVar(5489), 11.2589, 1e-4);

    Utils::Random random(5489);
    WeightedList<char> list(&random);
    list.add(0, 'x');
    // With no weight to choose from, the pick must not use up a draw, or the later picks would
    // shift.
    EXPECT_EQ(list.randomPick(), '\0');
    list.add(1, 'a');
    list.add(8, 'b');
    list.add(1, 'c');
    // Weights 1, 8 and 1 add up to 10, and 8.147 falls in the span of 'b', from 1 to 9. Once 'b'
    // is removed the total is 2, so the next draws land at 0.271 for 'a' and 1.81 for 'c'.
    EXPECT_EQ(list.randomPick(), 'b');
    list.remove('b');
    EXPECT_EQ(list.randomPick(), 'a');
    EXPECT_EQ(list.randomPick(), 'c');
}

TEST_F(ContentValues, PairsReadTwoNumbersAndTakeZeroForWhatIsMissing)
{
    struct Case {
        const char* json;
        float x, y;
    };
    // A value that isn't a number counts as 0 but keeps its place, so the 7 after it is still y.
    // Values after the second are ignored.
    const Case cases[] = {
        {"[3, -4]", 3, -4},    {"[1.5]", 1.5f, 0}, {"[null, 2, 9]", 0, 2},
        {R"(["7", 7])", 0, 7}, {"{}", 0, 0},       {"5", 0, 0},
    };
    for (const Case& test : cases) {
        const KRVec2 pair(nlohmann::json::parse(test.json));
        EXPECT_EQ(std::pair(pair.x, pair.y), std::pair(test.x, test.y)) << test.json;
    }
    const KRVec2 pair("[3, -4]"_json);
    EXPECT_EQ(pair.length(), 5);
    EXPECT_EQ(pair.toSize(), (engine::Size{3, -4}));
}
