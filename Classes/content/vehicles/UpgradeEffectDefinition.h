#pragma once

#include "content/GameEnums.h"
#include "content/values/ValueSequence.h"
#include "content/values/VectorSequence.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// One thing that an upgrade changes. Every sequence is indexed by the upgrade's level.
struct UpgradeEffectDefinition {
    UpgradeEffectDefinition() = default;
    explicit UpgradeEffectDefinition(const nlohmann::json& json);

    // Stretches every from/to curve over that many levels.
    void setLevelCount(int levels);

    // The figures that the garage shows for the effect.
    int getEffectStatCount() const;
    float getStatDisplayCoeff(int stat) const;
    std::string getEffectStatTitle(int stat) const;
    int getEffectStatValue(int stat, int level) const;
    int getEffectStatIncrease(int stat, int level) const;

    UpgradeType type = UpgradeType::BodyFriction;
    std::string target; // a body or part of the car
    ValueSequence<float> amounts;
    VectorSequence offsets;
    ValueSequence<float> maxSpeeds;
    ValueSequence<float> maxTorque;
    ValueSequence<float> maxTurboPressures;
    ValueSequence<float> turboPressureSpeeds;
};
