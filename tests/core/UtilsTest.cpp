/*
 * Covers the small helpers for text, numbers, random draws, time, compression and pictures, mostly
 * by exact results at the edges of their input. Several of these results are fixed formats or
 * formulas that other code or stored data may rely on, so a changed expectation here means changed
 * behaviour. The clock is held still where time matters.
 */
#include "core/Utils.h"

#include "content/vehicles/RubeManager.h"
#include "core/KRTimer.h"
#include "core/utils/RampedRange.h"
#include "engine/Random.h"
#include "engine/io/Clock.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ContentTest.h"

using namespace engine;
using Utilities = ContentTest;

TEST_F(Utilities, FormatNumbersTimesAndNames)
{
    // Times are cut, not rounded, so 5.9996 gives "5.999", while 61 seconds round up to "2 min".
    // NaN counts as zero. The nested makeString needs the inner result to survive the outer call.
    const std::pair<std::string, const char*> cases[] = {
        {Utils::formatNumber(0), "0"},
        {Utils::formatNumber(-999), "-999"},
        {Utils::formatNumber(-1000), "-1 000"},
        {Utils::formatNumber(1'000'000), "1 000 000"},
        {Utils::formatTime(65.5f, true, false), "1:05.500"},
        {Utils::formatTime(65.5f, false, false), "1:05"},
        {Utils::formatTime(5.9996f, true, false), "5.999"},
        {Utils::formatTime(3600, true, false), "01:00:00"},
        {Utils::formatTime(59, false, true), "00:00:59"},
        {Utils::formatDeltaTime(-5.25f), "-5.250"},
        {Utils::formatToMinSec(59), "59s"},
        {Utils::formatToMinSec(61), "1min 01s"},
        {Utils::formatToHourMin(61), "2 min"},
        {Utils::formatToHourMin(3600), "1h 00 min"},
        {Utils::formatToMinSec(NAN), "0s"},
        {Utils::formatTime(NAN, true, false), "0.000"},
        {Utils::getBaseName("cars/wheel.png"), "wheel"},
        {Utils::getBaseName("a.b/c"), "c"},
        {Utils::trimWhitespace(" \ta b\r\n"), "a b"},
        {Utils::makeString("<%s>", Utils::makeString("%d", 7)), "<7>"},
        {Utils::to_string(engine::Guid{
             {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}}),
         "00112233-4455-6677-8899-aabbccddeeff"},
        {Utils::to_string(false), "false"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // Values beyond the range of an integer, and infinity, must still give a text of bounded
    // length.
    for (const float absurd : {3e12f, -3e12f, INFINITY}) {
        EXPECT_LE(Utils::formatTime(absurd, true, false).size(), 15u) << absurd;
    }
    std::string text = "aba";
    // The replacement contains the searched text, so the search must go on behind what it inserted
    // or it would never end.
    Utils::stringReplaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aabaa");
}

TEST_F(Utilities, WideTextIsUtf16AndSurvivesBadInput)
{
    // The emoji needs two units, a surrogate pair, even where wchar_t could hold it in one. A
    // sequence cut short and a lone surrogate each become one replacement character.
    EXPECT_EQ(Utils::toUtf16("é😀"), (std::wstring{0xe9, 0xd83d, 0xde00}));
    EXPECT_EQ(Utils::toUtf8({0xe9, 0xd83d, 0xde00}), "é😀");
    EXPECT_EQ(Utils::toUtf16("a\xe2\x82"), (std::wstring{'a', 0xfffd}));
    EXPECT_EQ(Utils::toUtf8(std::wstring(1, 0xd83d)), "\ufffd");
}

TEST_F(Utilities, RandomDrawsFollowFixedFormulas)
{
    // The twister's published outputs for this seed are 3499211612, 581869302 and 3890346734.
    Utils::Random random(5489);
    // Ranges with nothing to choose from must not use up an output, or the draws below would
    // shift. The first output then gives 10 + 3499211612 % 100 = 22, the second 2 * 581869302 /
    // 2^32 - 1 = -0.729046, and the third, divided by 2^32, 0.9057919.
    EXPECT_EQ(random(4, 4), 4);
    EXPECT_EQ(random(0, -1), 0);
    EXPECT_EQ(random(0.0f, 0.0f), 0);
    EXPECT_EQ(random(10, 109), 22);
    EXPECT_NEAR(random(-1.0f, 1.0f), -0.729046, 1e-6);
    EXPECT_NEAR(random(0.0, 1.0), 0.9057919, 1e-7);
}

TEST_F(Utilities, WeightsRampUpAndDown)
{
    // The weight is full from 10 to 20, rises from 5 to 10 and falls from 20 to 30. At 7.5 and at
    // 25 it is half way, so 2 becomes 1.
    for (const auto& [x, weight] : {std::pair{4.0f, 0}, {7.5f, 1}, {15, 2}, {25, 1}, {31, 0}}) {
        EXPECT_EQ(Utils::getRampedWeight(2, x, {10, 20, 5, 30}), weight) << x;
    }
    // An upper limit of -1 means no end, and without a ramp the weight is 0 right below the lower
    // limit. A default range has no limits at all.
    EXPECT_EQ(Utils::getRampedWeight(2, 9, {10, -1}), 0);
    EXPECT_EQ(Utils::getRampedWeight(2, 1000, {10, -1}), 2);
    EXPECT_EQ(Utils::getRampedWeight(2, -50, {}), 2);
}

TEST_F(Utilities, DaysFollowTheServersClock)
{
    clock::hold(1'709'251'140); // 29 February 2024, 23:59 UTC
    KRTimer timer;
    // The number is day * 100000 + month * 1000 + year, with months from 0 and years from 1900:
    // 29, 1 and 124 here.
    EXPECT_EQ(Utils::getDay(), 2'901'124);
    EXPECT_EQ(Utils::getDaySecondsLeft(), 60);
    // The offset moves the server's time to 00:00:30 on 1 March, so the day changes and its time
    // stamp is that midnight.
    Utils::setServerTimeOffset(90);
    EXPECT_EQ(Utils::getDay(), 102'124);
    EXPECT_EQ(Utils::getDayTimeStamp(), 1'709'251'200);
    clock::advance(std::chrono::seconds(5));
    // The timer counts the 5 seconds the clock advanced and not the 90 of the offset. Restarting
    // also sets it back to zero.
    EXPECT_EQ(timer.restart(), 5);
    EXPECT_EQ(timer.restart(), 0);
}

TEST_F(Utilities, CompressionRoundTripsAndRefusesACutStream)
{
    const std::string text(300'000, 'x');
    unsigned char* packed = nullptr;
    unsigned char* unpacked = nullptr;
    std::size_t packedLength = 0;
    std::size_t length = 0;
    // Success is 0 when compressing but 1 when decompressing, where 0 means failure. Both allocate
    // the result, which the caller releases with std::free.
    ASSERT_EQ(Utils::compressData(text.data(), text.size(), packed, packedLength), 0);
    EXPECT_EQ(Utils::decompressData(packed, packedLength - 5, unpacked, length), 0);
    ASSERT_EQ(Utils::decompressData(packed, packedLength, unpacked, length), 1);
    EXPECT_EQ(std::string(unpacked, unpacked + length), text);
    std::free(packed);
    std::free(unpacked);
}

TEST_F(Utilities, PicturesASceneInWorldUnits)
{
    RubeManager* scenes = RubeManager::getInstance();
    takeErrors(); // those of the shipped vehicles are another test's concern
    // The coin's centre lies at 2 + 1 = 3, and its scale is its height of 2. A square picture thus
    // reaches to 4, and the expected width of 8 spans the same distance on both sides of the
    // origin.
    scenes->addValue("hat", R"({"body": [{"position": {"x": 2, "y": 0}}], "image": [
        {"name": "coin", "file": "leagues/gold.png", "body": 0, "center": {"x": 1, "y": 0}, "scale": 2}]})"_json);
    Node* picture = Utils::createRubeSprites("hat");
    ASSERT_TRUE(Utils::findChildByName<Sprite>(picture, "coin"));
    EXPECT_NEAR(picture->getContentSize().width, 8, 1e-4);
    EXPECT_NEAR(picture->getContentSize().height, 2, 1e-4);
}
