#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Truncates toward zero. Growth formulas outrun an int, and a huge price must not turn negative or free: what does not
// fit gives the nearest limit, and NaN gives 0.
inline int saturateToInt(double value)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// For counters that come from a saved file, and so may hold anything.
inline int addSaturated(int value, double amount)
{
    return saturateToInt(value + amount);
}
