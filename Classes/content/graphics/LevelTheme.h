#pragma once

#include "core/utils/RampedRange.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// How a stretch of ground looks and grips. A level picks one for each block.
struct LevelTheme {
    LevelTheme() = default;
    explicit LevelTheme(const nlohmann::json& json);

    std::vector<std::string> blockTypes{"outdoor", "island", "cave"}; // the kinds of block that it may dress
    std::string id;
    std::string terrainTexture;
    std::string terrainSurfaceTexture;
    std::string terrainCliffTexture;
    std::string terrainCaveTexture;
    float friction = -1; // 0 or less: the level's
    float weight = 1;
    RampedRange range;  // over x
    RampedRange rangeY; // over y, when range has no bound
    bool drawToEdge = false;
    bool singleEdgeTerrain = true;
    float surfaceOffset = 0;
    float surfaceDepth = 1;
    float groundDepthPercentage = 0.99f;
    float terrainHeight = 0;
    int physicsDensity = 4;
    engine::Vec2 textureScale{1, 1};
    engine::Vec2 surfaceTextureScale{1, 1};
    engine::Vec3 groundBottomOffset{0, -30, 20};
    engine::Vec3 ceilingOffset{0, 50, 10};
    std::string surfaceParticles;
    std::string tyreTrackTexture = "textures/terrain/tyre-tracks.png";
    float tyreTrackMaxAlpha = 0.3f;
    engine::Vec2 lightDirection{-0.707f, 0.707f}; // a unit vector once read
    float ambient = 1;
    float specular = 0.2f;
    float specularPower = 4;
    float rainDensity = -1; // negative: no rain
    engine::Vec3 rainVel{-1, -2, 0};
    engine::Vec2 rainDropSize{0.1f, 0.06f};
    engine::ColorF rainDropColor{1, 1, 1, 0};
    float rainDropRoundness = 1;
};
