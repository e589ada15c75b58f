#pragma once

#include "content/GameEnums.h"
#include "content/RecordList.h"
#include "content/tuning/DailyRewardDefinition.h"
#include "content/tuning/GemsToCoinsDefinition.h"
#include "content/tuning/IAPDefinition.h"
#include "content/tuning/SpecialCupRewardDefinition.h"
#include "content/values/ValueSequence.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

class JsonParser;

// Prices, rewards and conversions, from json/economy.json. The server may override any of them at any time, so read
// them where they are used and keep no copies. Times are in seconds.
class Economy {
public:
    static Economy* getInstance();
    virtual ~Economy() = default;

    // A text from the server replaces only the keys that it holds. Records handed out earlier stay valid.
    void init(const std::string& text, bool fromServer);

    // Null when there are no daily rewards.
    DailyRewardDefinition* getDailyRewardForRank(float rank) const;
    // Two draws from the rank's chest amounts.
    int getVideoRewardForRank(float rank) const;
    float getCoinsPerChunk(float position, LevelType type) const;
    const std::vector<int>& getStarRewards(LevelDifficulty difficulty) const;
    // The whole part is the level, the fraction the progress to the next.
    float getPlayerLevel(int xp) const;
    int convertTimeToGems(int seconds) const;
    // 99999 for an id that has no price.
    int getVehicleUnlockPrice(const std::string& vehicleId) const;
    int getDistanceUnlockPrice(const std::string& id) const;
    // Rounded to that many significant digits.
    static int getPrettyPrice(float price, int digits);

    NamedCurves getCurves() const { return {namedExpressions, defaultUpgradeCurve}; }

    int maxCoinValuePerChunkDistance = 10;
    int maxCoinValuePerChunkRace = 10;
    std::vector<int> easyStarRewards;
    std::vector<int> normalStarRewards;
    std::vector<int> hardStarRewards;
    ValueSequence<int> playerLevelXp;
    std::map<std::string, std::string> namedExpressions; // the curves of from/to sequences
    std::string defaultUpgradeCurve;
    float coinValueRampStartValue = 0;          // a fraction of the maximum
    float coinValueRampEndPositionDistance = 0; // metres
    float coinValueRampEndPositionRace = 0;     // metres

    int tutorialRewardCoins = 1000;
    RecordList<DailyRewardDefinition> dailyRewards; // by ascending rank
    int dailyRewardTime = 0;
    int dailyRewardLimit = 0;
    int dailyToolboxWinsRequired = 0;
    int dailyToolboxTime = 0;
    float dailyToolboxCoinRewardMultiplier = 0;
    std::vector<int> dailyToolboxGems;
    RecordList<SpecialCupRewardDefinition> specialCupRewards;
    std::vector<int> specialCupShuffle; // indexes into specialCupRewards, walked in a cycle
    int initialGemAmount = 0;
    float cupTimerSkipCostPerHour = 0; // gems
    RecordList<GemsToCoinsDefinition> gemsToCoinsConversionItems;

    int freeUpgradeMinPrice = 0;
    int freeUpgradeMaxPrice = 0;
    int freeUpgradeTime = 0;
    int firstFreeUpgradeTime = 0;
    float freeRewardCoinRewardMultiplier = 0;
    int firstFreeRewardChestTime = 0;
    int freeRewardChestTime = 0;
    std::vector<int> freeRewardGems;
    int videoSkipSpecialCupsPerDay = 0;
    int interstitialShowDelay = 0;
    int extraMissionRewardTime = 0;
    int firstExtraMissionRewardTime = 0;

    int customizationPriceFactor = 10000;
    float duplicateCustomizationRewardMultiplier = 1;
    std::vector<ValueSequence<int>> upgradePriceTiers; // coins by tier, then by upgrade level
    std::map<std::string, int> vehicleUnlockPrices;
    std::map<std::string, int> distanceUnlockPrices;
    RecordList<IAPDefinition> iapItems;
    int retryChallengeCost = 0;   // gems
    int expiredChallengeCost = 0; // gems

private:
    Economy();

    void readEarnings(const JsonParser& parser);
    void readRewards(const JsonParser& parser);
    void readFreeOffers(const JsonParser& parser);
    void readPrices(const JsonParser& parser);
};
