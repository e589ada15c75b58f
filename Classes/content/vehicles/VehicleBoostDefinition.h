/*
 * Holds which file shows the boost flame and where it sits, with defaults for fields the JSON
 * leaves out.
 */
#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The flame behind a boosting car.
struct VehicleBoostDefinition {
    VehicleBoostDefinition() = default;
    explicit VehicleBoostDefinition(const nlohmann::json& json);

    std::string file = "ui/panelkit/boost_left.csb";
    engine::Vec2 offset;
    bool behindCar = true;
    std::string node;
};
