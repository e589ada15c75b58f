#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <unordered_map>
#include <vector>

// The music of one game mode.
struct GameModeMusicDefinition {
    GameModeMusicDefinition() = default;
    explicit GameModeMusicDefinition(const nlohmann::json& json);

    // Track names by the name of a GameState, which may be followed by "-victory".
    std::unordered_map<std::string, std::vector<std::string>> tracks;
};
