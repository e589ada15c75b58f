#pragma once

// The garage's arithmetic. Levels count from 0.

#include <map>
#include <optional>
#include <span>
#include <string>

struct VehicleDefinition;
struct VehicleUpgradeDefinition;

// Coins for the step up from that level.
int upgradePrice(const VehicleUpgradeDefinition& upgrade, int level);
bool isLastLevel(const VehicleUpgradeDefinition& upgrade, int level);
// What follows the first "_", or all of a text without one.
std::string stripPrefix(const std::string& text);

// Which slot gets the free upgrade: the first with a price in the range, searching round from one that the vehicle and
// the offer's time pick. A slot with nothing left to buy has no price.
std::optional<std::size_t> chooseFreeUpgrade(std::span<const std::optional<int>> prices, const std::string& vehicleId,
                                             int offerTimestamp, int minPrice, int maxPrice);

struct UpgradeLimit {
    int level = 0;
    float pValue = 0;
};
using UpgradePlan = std::map<std::string, UpgradeLimit>; // by upgrade id

// Raises all upgrades evenly, each at most to the player's level, until the budget of rating points is spent.
UpgradePlan planUpgrades(const VehicleDefinition& vehicle, const std::map<std::string, int>& playerLevels,
                         float budget);
