/*
 * Plain data for a flip trick, whose getText ignores the count passed.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

struct FlipTrick {
    FlipTrick() = default;
    explicit FlipTrick(const nlohmann::json& json);

    std::string text;
    int coinReward = 0;

    std::string getText(int count) const;
};
