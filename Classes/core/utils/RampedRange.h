#pragma once

#include <nlohmann/json_fwd.hpp>

// A stretch in which a weight holds, with slopes up to it and down from it (Utils::getRampedWeight). A negative bound
// is unset.
struct RampedRange {
    RampedRange() = default;
    RampedRange(float from, float to, float rampFrom = -1, float rampTo = -1)
        : start(from), end(to), rampStart(rampFrom), rampEnd(rampTo)
    {}
    explicit RampedRange(const nlohmann::json& json);

    bool hasBound() const { return start >= 0 || end >= 0 || rampStart >= 0 || rampEnd >= 0; }

    float start = -1;
    float end = -1;
    float rampStart = -1;
    float rampEnd = -1;
};
