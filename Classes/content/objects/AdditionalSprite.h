#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// An extra sprite that is drawn with an object.
struct AdditionalSprite {
    AdditionalSprite() = default;
    explicit AdditionalSprite(const nlohmann::json& json);

    std::string sprite;
    engine::Vec2 offset;
    engine::Vec2 anchorPoint;
    int zOrder = 0;
};
