#pragma once

#include "content/values/ValueSequence.h"
#include "content/vehicles/UpgradeEffectDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// A part of a vehicle that can be improved level by level.
struct VehicleUpgradeDefinition {
    VehicleUpgradeDefinition() = default;
    explicit VehicleUpgradeDefinition(const nlohmann::json& json);

    std::string getLocalizedName() const;
    std::string getLocalizedDescription() const;

    std::string id;
    std::string vehicleId;
    std::string name;        // localisation key
    std::string description; // localisation key
    std::string icon;
    int maxLevels = 0;        // levels run from 0 to maxLevels - 1
    int upgradePriceTier = 0; // index into Economy::upgradePriceTiers
    std::vector<UpgradeEffectDefinition> upgradeEffects;
    ValueSequence<float> upgradePValues; // rating points by level
};
