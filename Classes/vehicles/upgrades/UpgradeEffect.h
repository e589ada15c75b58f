#pragma once

#include <memory>

class PlayerCar;
struct UpgradeEffectDefinition;

// Pushes one value into a car, by the level of its upgrade.
class UpgradeEffect {
public:
    // The subclass for the definition's type.
    static std::unique_ptr<UpgradeEffect> create(PlayerCar& car, const UpgradeEffectDefinition& definition);

    UpgradeEffect(PlayerCar& car, const UpgradeEffectDefinition& definition) : car(car), definition(definition) {}
    virtual ~UpgradeEffect() = default;

    virtual void init(int level) = 0;
    virtual void onSimulate(float /*dt*/) {}

protected:
    PlayerCar& car;
    const UpgradeEffectDefinition& definition;
};
