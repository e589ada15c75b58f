#pragma once

#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// What happens when the car passes a highscore sign.
struct HighscoreDefinition {
    HighscoreDefinition() = default;
    explicit HighscoreDefinition(const nlohmann::json& json);

    std::string sound;
    std::string effect; // a particle file
    engine::Vec2 floaterOffset;
};
