#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// The strip that is drawn along a joint: a rope, a chain, a rod.
struct JointMaterial {
    JointMaterial() = default;
    explicit JointMaterial(const nlohmann::json& json);

    std::string texture;
    float width = 0; // metres
};
