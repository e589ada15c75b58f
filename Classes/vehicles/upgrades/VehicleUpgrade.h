#pragma once

#include <memory>
#include <vector>

class PlayerCar;
class UpgradeEffect;
struct VehicleUpgradeDefinition;

// One upgrade of a loaded car, with its effects.
class VehicleUpgrade {
public:
    VehicleUpgrade(PlayerCar* car, const VehicleUpgradeDefinition& kind);
    ~VehicleUpgrade();

    // Applies the effects. The level may come from another player, and is clamped to those that exist.
    void init(int level);
    void onSimulate(float dt);

    const VehicleUpgradeDefinition& getDefinition() const { return *definition; }
    // 0 until init().
    float getPerformanceValue() const { return performanceValue; }

private:
    const VehicleUpgradeDefinition* definition;
    std::vector<std::unique_ptr<UpgradeEffect>> effects;
    float performanceValue = 0;
};
