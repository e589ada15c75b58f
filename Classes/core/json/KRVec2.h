#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

// A pair of floats that is [x, y] in JSON.
struct KRVec2 {
    KRVec2() = default;
    // What is missing, or no number, is 0.
    explicit KRVec2(const nlohmann::json& json);

    float length() const;
    engine::Size toSize() const { return {x, y}; }

    float x = 0;
    float y = 0;
};
