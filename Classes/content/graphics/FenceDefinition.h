#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// A fence that follows the ground.
struct FenceDefinition {
    FenceDefinition() = default;
    explicit FenceDefinition(const nlohmann::json& json);

    std::string plist;
    std::vector<std::string> disabledBlocks; // block ids; a running level adds its bare blocks
    std::vector<std::string> textures;       // frames of one sheet, the end piece first
    float height = 0;
    float yOffset = 0;
    float zOffset = 0;
    int zOrder = 0;
};
