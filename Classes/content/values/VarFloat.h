#pragma once

#include <nlohmann/json_fwd.hpp>

// A value that varies around its middle, the same way for the same seed.
struct VarFloat {
    VarFloat() = default;
    explicit VarFloat(const nlohmann::json& json);

    // A seed of -1 stands for the current time.
    float getVar(int seed) const;

    float value = 0;
    float var = 0;
};
