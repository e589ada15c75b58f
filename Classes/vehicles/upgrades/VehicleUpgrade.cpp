/*
 * Builds the effects of one upgrade, then passes them the level and the simulation steps.
 */
#include "vehicles/upgrades/VehicleUpgrade.h"

#include "content/vehicles/VehicleUpgradeDefinition.h"
#include "vehicles/upgrades/UpgradeEffect.h"

#include <algorithm>

VehicleUpgrade::VehicleUpgrade(PlayerCar* car, const VehicleUpgradeDefinition& kind) : definition(&kind)
{
    for (const UpgradeEffectDefinition& effect : kind.upgradeEffects) {
        if (auto made = UpgradeEffect::create(*car, effect))
            effects.push_back(std::move(made));
    }
}

// Defined here because destroying the effects needs the complete UpgradeEffect type.
VehicleUpgrade::~VehicleUpgrade() = default;

void VehicleUpgrade::init(int level)
{
    level = std::max(std::min(level, definition->maxLevels - 1), 0);
    for (const auto& effect : effects)
        effect->init(level);
    performanceValue = 0;
    // The value is cumulative: level 2 adds up entries 0, 1 and 2.
    for (int i = 0; i <= level; ++i)
        performanceValue += definition->upgradePValues[i];
}

void VehicleUpgrade::onSimulate(float dt)
{
    for (const auto& effect : effects)
        effect->onSimulate(dt);
}
