#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// One kind of chest that a special cup awards.
struct SpecialCupRewardDefinition {
    SpecialCupRewardDefinition() = default;
    explicit SpecialCupRewardDefinition(const nlohmann::json& json);

    int timer = 0; // seconds
    float coinRewardMultiplier = 1;
    float gemRewardMultiplier = 1;
    bool skippable = false;
    std::string chestIcon;
    std::string chestImageOpen;
    std::string chestImageClosed;
};
