/*
 * Holds plain values for a platform's look, with defaults that the JSON constructor overwrites
 * where the file gives a key.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// The look of a floating platform and of the poles under it.
struct IslandDefinition {
    IslandDefinition() = default;
    explicit IslandDefinition(const nlohmann::json& json);

    std::string shader = "tunnel";
    std::string poleTexture;
    std::string surfaceTexture;
    std::string sideTexture;
    float surfaceTextureTile = 0.1f;
    float sideTextureTile = 0.1f;
    // The default pair spans a depth of 4, centred on z 0.
    float zFront = 2;
    float zBack = -2;
    bool enableFrontPoles = false;
    bool enableBackPoles = false;
    int poleSpacing = 8;
    int poleOffset = 4;
    float poleWidth = 2;
    std::string bottomTexture;
    float bottomScale = 1;
};
