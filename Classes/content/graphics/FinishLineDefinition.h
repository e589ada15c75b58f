#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The look of the start and finish lines.
struct FinishLineDefinition {
    FinishLineDefinition() = default;
    explicit FinishLineDefinition(const nlohmann::json& json);

    std::string texture;
    float scale = 1;
    engine::Vec2 anchor{0.5f, 0};
    engine::Vec3 offset;
    int zOrder = 0;
};
