#pragma once

#include "core/utils/RampedRange.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

struct PropGroup;

// One decoration that a prop group may place.
struct Prop {
    // The group gives the defaults of zOrder, scale and scaleVar.
    Prop(const nlohmann::json& json, const PropGroup* group);

    std::string texture;
    std::string animation;
    int zOrder = 0;
    engine::Vec2 scale;
    engine::Vec2 scaleVar;
    engine::Vec2 anchor{0.5f, 0.5f};
    bool rotate = false;
    float zOffset = 0;
    float yOffset = 0;
    float yOffsetVar = 0;
    float weight = 1;
    RampedRange range; // over x
    bool underground = false;
    std::uint8_t opacity = 255;
    engine::Color3 color = engine::kWhite;
};
