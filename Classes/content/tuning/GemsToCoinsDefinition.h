#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// A shop item that exchanges gems for coins.
struct GemsToCoinsDefinition {
    GemsToCoinsDefinition() = default;
    explicit GemsToCoinsDefinition(const nlohmann::json& json);

    std::string id;
    int gemAmount = 0;
    float gemsToCoinsConversion = 0; // coins per gem
    std::string icon;
};
