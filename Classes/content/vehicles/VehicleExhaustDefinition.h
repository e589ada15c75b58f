/*
 * Holds the file, placement and particle settings of a car's exhaust, with defaults for the fields
 * that the JSON may leave out.
 */
#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>

// A car's exhaust particles.
struct VehicleExhaustDefinition {
    VehicleExhaustDefinition() = default;
    explicit VehicleExhaustDefinition(const nlohmann::json& json);

    std::string file;
    engine::Vec2 offset;
    std::string node;
    float angle = 0; // degrees
    int minParticles = 16;
    int maxParticles = 100;
    std::array<float, 2> life{0.4f, 0.7f}; // seconds
    float scale = 1;
};
