/*
 * Holds the pricing, level and planning rules as free functions that keep no state of their own.
 * Prices come from the Economy tables, and planUpgrades works through planLevel one level at a
 * time.
 */
#include "ui/menus/garage/UpgradeRules.h"

#include "content/Economy.h"
#include "content/vehicles/VehicleDefinition.h"

namespace {

constexpr int kPriceDigits = 2;
constexpr int kPlannedLevels = 99;

// One level of every upgrade that the player has it for and that the budget still covers.
bool planLevel(UpgradePlan& plan, const VehicleDefinition& vehicle, const std::map<std::string, int>& playerLevels,
               int level, float budget, float& spent)
{
    bool changed = false;
    for (const VehicleUpgradeDefinition* upgrade : vehicle.upgrades) {
        const auto owned = playerLevels.find(upgrade->id);
        const float step = upgrade->upgradePValues[level];
        // An upgrade missing from the map counts as level 0. One that is too dear is skipped, but
        // a cheaper one after it may still fit.
        if ((owned == playerLevels.end() ? 0 : owned->second) < level || spent + step > budget)
            continue;
        plan[upgrade->id].level = level;
        plan[upgrade->id].pValue += step;
        spent += step;
        changed = true;
    }
    return changed;
}

} // namespace

int upgradePrice(const VehicleUpgradeDefinition& upgrade, int level)
{
    const auto& tiers = Economy::getInstance()->upgradePriceTiers;
    const auto tier = static_cast<std::size_t>(upgrade.upgradePriceTier);
    // A tier outside the table costs 0. A negative one would become a huge size_t and end up there
    // too.
    return tier < tiers.size() ? Economy::getPrettyPrice(static_cast<float>(tiers[tier][level]), kPriceDigits) : 0;
}

bool isLastLevel(const VehicleUpgradeDefinition& upgrade, int level)
{
    // With 10 levels, 9 is the last: 9 + 1 >= 10.
    return level + 1 >= upgrade.maxLevels;
}

std::string stripPrefix(const std::string& text)
{
    const std::size_t underscore = text.find('_');
    return underscore == std::string::npos ? text : text.substr(underscore + 1);
}

std::optional<std::size_t> chooseFreeUpgrade(std::span<const std::optional<int>> prices, const std::string& vehicleId,
                                             int offerTimestamp, int minPrice, int maxPrice)
{
    // The casts keep the sum from going negative. For "m" (109) and time 125 the start is 109 + 5
    // = 114, so four slots are tried in the order 2, 3, 0, 1.
    const std::size_t start = static_cast<unsigned char>(vehicleId[0]) + static_cast<unsigned>(offerTimestamp) % 60;
    for (std::size_t step = 0; step < prices.size(); ++step) {
        const std::size_t slot = (start + step) % prices.size();
        if (prices[slot] && *prices[slot] >= minPrice && *prices[slot] <= maxPrice)
            return slot;
    }
    return std::nullopt;
}

UpgradePlan planUpgrades(const VehicleDefinition& vehicle, const std::map<std::string, int>& playerLevels, float budget)
{
    UpgradePlan plan;
    // Every upgrade gets an entry, even if the budget covers none of its steps.
    for (const VehicleUpgradeDefinition* upgrade : vehicle.upgrades)
        plan[upgrade->id] = {};
    float spent = 0;
    int level = 0;
    // Stops at the first level that adds nothing. With a budget of 10, steps of 4 and 3 at each
    // level and both upgrades owned at level 1, level 0 spends 7, and level 1 skips the 4 and
    // takes the 3.
    while (level < kPlannedLevels && planLevel(plan, vehicle, playerLevels, level, budget, spent))
        ++level;
    return plan;
}
