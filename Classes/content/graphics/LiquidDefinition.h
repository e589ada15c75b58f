#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// How a liquid area looks, and what it does to bodies in it.
struct LiquidDefinition {
    LiquidDefinition() = default;
    explicit LiquidDefinition(const nlohmann::json& json);

    std::string shader;
    std::string surfaceTexture;
    std::string sideTexture;
    float scrollSpeed = 1;
    std::string splashParticles;
    int splashParticleCount = 10;
    float velocityMul = 0.5f; // of splashes
    float linearDrag = 0;
    float angularDrag = 0;
    float lift = 0;
    float thickness = 1;
    bool flipVertical = false;
};
