#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// One level of a timed trick.
struct AirtimeTrick {
    AirtimeTrick() = default;
    explicit AirtimeTrick(const nlohmann::json& json);

    int triggerTick = 0; // counted from the tick that entered the level before
    std::string text;
    int bonusPerTick = 0;
    float tickLengthIncrease = 0; // seconds

    std::string getText(int total) const;
};
