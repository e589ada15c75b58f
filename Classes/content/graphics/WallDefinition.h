#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The look of a wall area, which may fade while the car is inside.
struct WallDefinition {
    WallDefinition() = default;
    explicit WallDefinition(const nlohmann::json& json);

    std::string shader;
    std::string surfaceTexture;
    std::string sideTexture;
    float zOffset = -1;
    int zOrder = 0;
    bool flipVertical = false;
    float contactFadeSpeed = 0;
    float contactFadeAmount = 0;
    engine::Vec2 textureScale{1, 1};
    std::string edgeTexture;
    float edgeScale = 1;
};
