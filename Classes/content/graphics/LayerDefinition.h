/*
 * Describes one scenery layer as plain values with defaults, so that a file needs to give only
 * what differs, apart from the type, zOrder and texture. The type is written in JSON as text and
 * converted by the functions declared beside it.
 */
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

// The name table in LayerDefinition.cpp lists its texts in this order, so change both together.
enum class LayerType { None, Gradient, Looping, Parallax };
LayerType getLayerType(const std::string& text);
const std::string& enumToString(LayerType value);

// One layer of scenery, behind or in front of the ground.
struct LayerDefinition {
    LayerDefinition() = default;
    explicit LayerDefinition(const nlohmann::json& json);

    engine::Color3 getFadeColor(int step) const;

    LayerType type = LayerType::None;
    bool oneShot = false;
    float fade = 0; // towards fadeColor, for each step of getFadeColor
    engine::Color3 fadeColor = engine::kBlack;
    int count = 0; // copies
    int zOrder = 0;
    engine::Vec2 positionVar;
    engine::Vec2 scale{1, 1};
    engine::Vec2 scaleVar;
    engine::Vec2 speed{1, 1}; // of the parallax
    engine::Vec2 speedVar;
    engine::Vec2 baseSpeed;
    engine::Vec2 baseSpeedVar;
    std::string texture;
    float distanceScaleModifier = 0;
    float yOffset = 0;
    float yOffsetVar = 0;
    float innerScale = 1;
    float sizeY = 1;
    bool forceQuad = false;
    bool randomHorizontalFlip = false;
    std::uint8_t opacity = 255;
    engine::Color3 color = engine::kWhite;
};
