#pragma once

#include "content/GameEnums.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// A decoration that hangs on a node of a car or a collectible.
struct AttachmentDefinition {
    AttachmentDefinition() = default;
    explicit AttachmentDefinition(const nlohmann::json& json);

    AttachmentType type = AttachmentType::Particle;
    std::string node;
    std::string source;   // an image, a particle file or a physics scene
    std::string rootBody; // the body of the scene that is welded on
    engine::Vec2 offset;  // points; metres for a physics scene
    float scale = 1;
    bool breakable = false;
    bool rotate = false;
};
