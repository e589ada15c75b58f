#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

// Which sounds the parameters of an audio event drive.
struct AudioEventDefinition {
    struct ParameterSoundDefinition {
        explicit ParameterSoundDefinition(const nlohmann::json& json);

        std::string id;
        std::array<float, 2> range{};      // of the parameter, in which the sound is active
        std::array<float, 2> volume{1, 1}; // a loop follows these over its range; a one-shot draws between them
        std::array<float, 2> pitch{1, 1};
        bool oneshot = false;
        float interval = -1; // least seconds between two firings
        float probability = 1;
        int direction = 0; // above 0 it fires on rising values only, below 0 on falling ones
    };
    using ParameterDefinition = std::vector<ParameterSoundDefinition>;

    explicit AudioEventDefinition(const nlohmann::json& json);

    std::map<std::string, ParameterDefinition> parameters;
};
