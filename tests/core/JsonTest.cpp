/*
 * Pins down how JSON becomes typed values, which mistakes are reported, and how downloaded-style
 * texts are kept in a cache folder. A refused value leaves its target unchanged and adds a message
 * to a list, which the tests take and compare after the step that should have filled it. The cache
 * tests also look at the file on disk, as reading through the cache hides its form.
 */
#include "core/Utils.h"
#include "core/json/JsonCache.h"
#include "core/json/JsonParser.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/ContentTest.h"

using namespace engine;
using namespace testing;
using JsonReading = ContentTest;

TEST_F(JsonReading, ConvertsBetweenKindsWhereThatIsAllowed)
{
    EXPECT_EQ(fromJson<float>(3), 3.0f);
    EXPECT_EQ(fromJson<int>(true), 1);
    EXPECT_EQ(fromJson<std::string>(R"({"value": "text"})"_json), "text");
    // Byte colours are clamped to 0 to 255, while float colours are divided by 255 without a
    // clamp, so 510 becomes 2.
    EXPECT_EQ(fromJson<Color3>("[256, -1, 7]"_json), (Color3{0, 255, 7}));
    EXPECT_EQ(fromJson<ColorF>("[510, 0, 255, 0]"_json), (ColorF{2, 0, 1, 0}));
    EXPECT_THAT(fromJson<std::vector<int>>(nullptr), IsEmpty());
    const auto words = fromJson<std::map<std::wstring, std::vector<std::wstring>>>(R"({"ä": ["b"]})"_json);
    EXPECT_THAT(words, ElementsAre(Pair(L"ä", ElementsAre(L"b"))));
}

TEST_F(JsonReading, ReportsAWrongKindAndKeepsTheDefault)
{
    // Each case must leave exactly one report and the value it started with. Taking the errors
    // every time keeps one case's message out of the next.
    const auto expectRefused = [this]<typename T>(T value, const char* text, const std::string& message) {
        const T before = value;
        parseJson(nlohmann::json::parse(text), value);
        EXPECT_EQ(value, before) << text;
        EXPECT_THAT(takeErrors(), ElementsAre(StartsWith("JsonParser::parseJson: " + message)));
    };
    expectRefused(7, "5.0", "Invalid int definition: 5.0");
    // This is 2 to the power of 32, which would turn into 0 if it were cut to 32 bits.
    expectRefused(7, "4294967296", "Invalid int definition");
    expectRefused(7.0f, R"("1")", "Invalid float definition");
    expectRefused(false, "1", "Invalid bool definition: 1");
    expectRefused(std::string("kept"), "{}", "Invalid string definition");
    expectRefused(Vec2{1, 2}, "[3, 4, 5]", "Invalid point definition");
    expectRefused(Vec3{1, 2, 3}, "[4, null, 6]", "Invalid Vec3 definition");
    expectRefused(Color4{}, "[0, 0, 0, 0.5]", "Invalid Color4B definition");
    expectRefused(std::map<std::string, int>{{"a", 1}}, "[]", "value is not a map.");
    expectRefused(std::vector<int>{}, "1", "value is not an array.");

    fromJson<std::wregex>("(");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Invalid regex definition")));
    // Surplus values are reported, yet the first two are still used.
    EXPECT_THAT((fromJson<std::array<float, 2>>("[1, 2, 3]"_json)), ElementsAre(1, 2));
    EXPECT_EQ(takeErrors(), Errors{"Expected 2 values in json array."});
}

TEST_F(JsonReading, ReportsOnlyMandatoryKeysThatAreMissing)
{
    const nlohmann::json null;
    const nlohmann::json number = 1;
    int value = 4;
    // All three reads fail and leave the value at 4, but c is the one key reported missing: a is
    // optional, and the parser for b was made with true as its third argument.
    EXPECT_FALSE(JsonParser("Thing", null).get("a", value, kOptional));
    EXPECT_FALSE(JsonParser("Thing", null, true).get("b", value));
    EXPECT_FALSE(JsonParser("Thing", number).get("c", value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(takeErrors(), (Errors{"Thing is not an object.", "Mandatory field \"c\" missing from Thing"}));
}

TEST_F(JsonReading, BrokenTextsGiveNullAndOneReport)
{
    // The brackets are balanced, so the grammar allows this text; the parser has to refuse it for
    // its depth before recursion exhausts the stack. 1e999 is well formed too, but too large for a
    // double.
    const std::string bottomless = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("1e999"), bottomless}) {
        EXPECT_TRUE(parseJsonString(text).is_null());
        EXPECT_THAT(takeErrors(), ElementsAre(StartsWith("JSON parse error: ")));
    }
    EXPECT_EQ(parseJsonString("/* comment */ 7"), 7);
    // An array parses but is reported as a root. A missing file gives two reports, one for the
    // file and one for the empty result of parsing it.
    parseJsonString("[]");
    parseJsonFile("json/absent.json");
    EXPECT_THAT(takeErrors(), ElementsAre("[] root is not an object", "File not found: json/absent.json",
                                          StartsWith("Couldn't parse json/absent.json: ")));
}

TEST_F(JsonReading, TheCacheKeepsTextsScrambledUntilItIsCleared)
{
    const std::string text = R"({"initialGemAmount": 5})";
    EXPECT_EQ(JsonCache::getJson("json/economy.json"), "");
    JsonCache::saveJson("json/economy.json", text);
    const auto stored = readFile(std::filesystem::path(dataFolder.path()) / "json_cache/economy.json");
    // The file must start with its marker and must not show the key's letters in clear.
    EXPECT_THAT(stored, Optional(AllOf(StartsWith("QJZ"), Not(HasSubstr("Gem")))));
    EXPECT_EQ(getJsonString("json/economy.json", true), text);
    JsonCache::clearCache();
    EXPECT_EQ(JsonCache::getJson("json/economy.json"), "");
}

TEST_F(JsonReading, ACachedTextThatDoesNotParseIsDroppedOnce)
{
    JsonCache::saveJson("json/economy.json", R"({"initialGemAmount": 5, "tutorialRewardCoins": 9})");
    const std::filesystem::path path = std::filesystem::path(dataFolder.path()) / "json_cache/economy.json";
    const std::string stored = *readFile(path);
    // Half of the stored text still has its start but no longer yields whole JSON. The cache then
    // answers as if it had no entry, deletes the file so that it is not met again, and reports no
    // error.
    writeFileAtomically(path, stored.substr(0, stored.size() / 2));
    EXPECT_EQ(JsonCache::getJson("json/economy.json"), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THAT(takeErrors(), IsEmpty());
}
