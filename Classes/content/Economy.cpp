/*
 * Loads the economy settings from JSON and works out rewards, prices and player levels from them.
 * The first getInstance() call builds the one shared object, whose constructor reads the asset
 * file through init; texts from the server pass through the same init, over the values already
 * there. init parses a text once and hands the parser to four readers, which fill the public
 * fields. Apart from getPrettyPrice, which uses no fields, the lookups compute from those fields
 * on each call, so a server text takes effect at the next one.
 */
#include "content/Economy.h"

#include "content/RecordListJson.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMissingPrice = 99999;
// A float, so that dividing whole seconds by it keeps the fraction of an hour.
constexpr float kSecondsPerHour = 3600;
// Thresholds given as a formula have no end, and one that stops rising would be walked for minutes.
constexpr int kMaxPlayerLevels = 100'000;

// Looks up with find, so asking for an unknown id adds nothing to the map. Such an id gets a high
// price rather than 0, which would make it free.
int priceOf(const std::map<std::string, int>& prices, const std::string& id)
{
    const auto price = prices.find(id);
    return price == prices.end() ? kMissingPrice : price->second;
}

} // namespace

Economy* Economy::getInstance()
{
    static Economy instance;
    return &instance;
}

Economy::Economy()
{
    init(getJsonString("json/economy.json", false), false);
}

void Economy::init(const std::string& text, bool fromServer)
{
    // An empty server text changes nothing. An empty asset text is not let off here and goes on to
    // the parser.
    if (fromServer && text.empty()) {
        return;
    }
    const nlohmann::json json = parseJsonString(text);
    const JsonParser parser("economy.json", json, fromServer);
    // readEarnings has to come before readPrices: it reads the named expressions and the default
    // curve that the price tiers receive through getCurves().
    readEarnings(parser);
    readRewards(parser);
    readFreeOffers(parser);
    readPrices(parser);
}

void Economy::readEarnings(const JsonParser& parser)
{
    parser.get("maxCoinValuePerChunkDistance", maxCoinValuePerChunkDistance);
    parser.get("maxCoinValuePerChunkRace", maxCoinValuePerChunkRace);
    parser.get("easyStarRewards", easyStarRewards);
    parser.get("normalStarRewards", normalStarRewards);
    parser.get("hardStarRewards", hardStarRewards);
    if (const nlohmann::json* thresholds = parser.find("player_level_xp")) {
        playerLevelXp = ValueSequence<int>(*thresholds, getCurves());
    }
    parser.get("namedExpressions", namedExpressions);
    parser.get("defaultUpgradeCurve", defaultUpgradeCurve);
    // A ramp end left at 0 means no ramp: getCoinsPerChunk then pays the full value from the
    // start.
    parser.get("coinValueRampStartValue", coinValueRampStartValue, kOptional);
    parser.get("coinValueRampEndPositionDistance", coinValueRampEndPositionDistance, kOptional);
    parser.get("coinValueRampEndPositionRace", coinValueRampEndPositionRace, kOptional);
}

void Economy::readRewards(const JsonParser& parser)
{
    parser.get("tutorialRewardCoins", tutorialRewardCoins, kOptional);
    // Not sorted here, although getDailyRewardForRank relies on ascending minRank.
    parser.get("dailyRewards", dailyRewards);
    parser.get("dailyRewardTime", dailyRewardTime);
    parser.get("dailyRewardLimit", dailyRewardLimit);
    parser.get("dailyToolboxWinsRequired", dailyToolboxWinsRequired);
    parser.get("dailyToolboxTime", dailyToolboxTime);
    parser.get("dailyToolboxCoinRewardMultiplier", dailyToolboxCoinRewardMultiplier);
    parser.get("dailyToolboxGems", dailyToolboxGems);
    parser.get("specialCupRewards", specialCupRewards);
    parser.get("specialCupShuffle", specialCupShuffle);
    parser.get("initialGemAmount", initialGemAmount);
    parser.get("cupTimerSkipCostPerHour", cupTimerSkipCostPerHour);
    parser.get("gemsToCoinsConversionItems", gemsToCoinsConversionItems);
}

// These reads do not depend on each other, so their order is free. A new setting needs a field
// with a default in the header and a line here.
void Economy::readFreeOffers(const JsonParser& parser)
{
    parser.get("freeUpgradeMinPrice", freeUpgradeMinPrice);
    parser.get("freeUpgradeMaxPrice", freeUpgradeMaxPrice);
    parser.get("freeUpgradeTime", freeUpgradeTime);
    parser.get("firstFreeUpgradeTime", firstFreeUpgradeTime);
    parser.get("freeRewardCoinRewardMultiplier", freeRewardCoinRewardMultiplier);
    parser.get("firstFreeRewardChestTime", firstFreeRewardChestTime);
    parser.get("freeRewardChestTime", freeRewardChestTime);
    parser.get("freeRewardGems", freeRewardGems);
    parser.get("videoSkipSpecialCupsPerDay", videoSkipSpecialCupsPerDay);
    parser.get("interstitialShowDelay", interstitialShowDelay);
    parser.get("extraMissionRewardTime", extraMissionRewardTime);
    parser.get("firstExtraMissionRewardTime", firstExtraMissionRewardTime);
}

void Economy::readPrices(const JsonParser& parser)
{
    parser.get("customizationPriceFactor", customizationPriceFactor);
    parser.get("duplicateCustomizationRewardMultiplier", duplicateCustomizationRewardMultiplier);
    // The old tiers are cleared only after the key is found and passes the array check, so a text
    // without usable tiers keeps them. A list that does arrive replaces all tiers instead of
    // merging with them.
    if (const nlohmann::json* tiers = parser.find("upgradePriceTiers"); tiers && requireJsonArray(*tiers)) {
        upgradePriceTiers.clear();
        for (const nlohmann::json& tier : *tiers) {
            upgradePriceTiers.emplace_back(tier, getCurves());
        }
    }
    parser.get("vehicleUnlockPrices", vehicleUnlockPrices);
    parser.get("distanceUnlockPrices", distanceUnlockPrices);
    parser.get("iapItems", iapItems);
    parser.get("retryChallengeCost", retryChallengeCost);
    parser.get("expiredChallengeCost", expiredChallengeCost);
}

DailyRewardDefinition* Economy::getDailyRewardForRank(float rank) const
{
    if (dailyRewards.empty()) {
        return nullptr;
    }
    // Finds the first reward that is still out of reach and steps back one. With minimum ranks 0,
    // 10 and 20, rank 10 stops at 20 and gives the reward for 10. Past the last minimum the search
    // ends at end(), and the step back gives the last reward; a rank below the first minimum gets
    // the first.
    const auto above = std::ranges::find_if(dailyRewards, [&](const auto* reward) { return reward->minRank > rank; });
    return above == dailyRewards.begin() ? *above : *(above - 1);
}

int Economy::getVideoRewardForRank(float rank) const
{
    const DailyRewardDefinition* reward = getDailyRewardForRank(rank);
    if (!reward || reward->dailyRewardCoins.empty()) {
        return 0;
    }
    static Utils::Random random;
    const std::vector<int>& amounts = reward->dailyRewardCoins;
    // Each draw picks from the whole list, so the same amount can come twice: 100 and 200 can
    // total 200, 300 or 400. Adding as doubles keeps two large amounts from overflowing int before
    // saturateToInt.
    const auto draw = [&]() -> double { return amounts[random(0, static_cast<int>(amounts.size()) - 1)]; };
    return saturateToInt(draw() + draw());
}

float Economy::getCoinsPerChunk(float position, LevelType type) const
{
    const bool isDistance = type == LevelType::Distance;
    const float rampEnd = isDistance ? coinValueRampEndPositionDistance : coinValueRampEndPositionRace;
    const int maxValue = isDistance ? maxCoinValuePerChunkDistance : maxCoinValuePerChunkRace;
    // The test for 0 avoids a division by zero. With a start value of 0.2, a ramp end of 1000 and
    // a maximum of 10, position 500 gives t = 0.5 and (0.2 + 0.5 * 0.8) * 10 = 6 coins.
    const float t = rampEnd == 0 ? 1 : std::clamp(position / rampEnd, 0.0f, 1.0f);
    return (coinValueRampStartValue + t * (1 - coinValueRampStartValue)) * maxValue;
}

const std::vector<int>& Economy::getStarRewards(LevelDifficulty difficulty) const
{
    switch (difficulty) {
    case LevelDifficulty::Normal:
        return normalStarRewards;
    case LevelDifficulty::Hard:
        return hardStarRewards;
    // LevelDifficulty::None lands here too and earns the easy rewards.
    default:
        return easyStarRewards;
    }
}

float Economy::getPlayerLevel(int xp) const
{
    // Also the result for xp beyond the last threshold, and 0 when there are no thresholds.
    const int count = std::min(playerLevelXp.size(), kMaxPlayerLevels);
    float previous = 0;
    // Starts at index 1, because level 1 begins at 0 xp; the entry at index 0 is not read. With
    // thresholds 0, 100 and 300, 200 xp passes 100 and stops at 300, giving 2 + (200 - 100) / (300
    // - 100) = 2.5. Exactly 100 xp gives 2.
    for (int level = 1; level < count; ++level) {
        const int threshold = playerLevelXp[level];
        if (xp < threshold) {
            return level + (xp - previous) / (threshold - previous);
        }
        previous = threshold;
    }
    return count;
}

int Economy::convertTimeToGems(int seconds) const
{
    // A started gem counts in full: at 4 gems per hour, 1000 seconds come to about 1.11 and cost
    // 2.
    return seconds < 1 ? 0 : saturateToInt(std::ceil(seconds / kSecondsPerHour * cupTimerSkipCostPerHour));
}

int Economy::getVehicleUnlockPrice(const std::string& vehicleId) const
{
    return priceOf(vehicleUnlockPrices, vehicleId);
}

int Economy::getDistanceUnlockPrice(const std::string& id) const
{
    return priceOf(distanceUnlockPrices, id);
}

int Economy::getPrettyPrice(float price, int digits)
{
    if (price <= 0) {
        return 0;
    }
    // Brings an infinite price down to a finite one, so that the logarithm and the scale stay
    // usable.
    const double finitePrice = std::min(price, std::numeric_limits<float>::max());
    // The scale moves the wanted digits in front of the decimal point. For 1234 and 2 digits it is
    // 10^(2 - 4) = 0.01, so 12.34 rounds to 12 and scales back to 1200. The outer rounding gives a
    // whole number even for prices below 1.
    const double scale = std::pow(10.0, digits - std::ceil(std::log10(finitePrice)));
    return saturateToInt(std::round(std::round(finitePrice * scale) / scale));
}
