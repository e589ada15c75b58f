/*
 * Stateless formulas whose results are mostly clamped, so that callers can multiply by them
 * directly.
 */
#include "vehicles/DrivingMath.h"

#include "core/Utils.h"

#include <algorithm>
#include <cmath>

float speedLimiter(float targetSpeed, float wheelSpeed)
{
    // Works alike in both directions: target 20 and wheel speed -15 give 0.25. A target of zero
    // would divide by zero, so it gives 0.
    return targetSpeed > 0 ? std::clamp((targetSpeed - std::abs(wheelSpeed)) / targetSpeed, 0.0f, 1.0f) : 0;
}

float hardSpeedLimiter(float targetSpeed, float wheelSpeed)
{
    return std::clamp(targetSpeed - std::abs(wheelSpeed), 0.0f, 1.0f);
}

float reverseLimiter(float targetSpeed, float wheelSpeed)
{
    return std::pow(hardSpeedLimiter(targetSpeed, wheelSpeed), 4.05f);
}

int countFlips(float degreesTurned)
{
    constexpr int kAlmostATurn = 310;
    const int degrees = static_cast<int>(degreesTurned);
    const int rest = degrees % 360;
    // 700 degrees are one full turn and a rest of 340, which counts as a second.
    return degrees / 360 + (rest > kAlmostATurn) - (rest < -kAlmostATurn);
}

Launch rateLaunch(float rpm)
{
    const auto window = [rpm](float from, float fullFrom, float fullTo, float to) {
        return Utils::smoothstep(rpm, from, fullFrom) * (1 - Utils::smoothstep(rpm, fullTo, to));
    };
    // An rpm of 0.75 gives quality 1 and exponent 1/3; far outside the windows they are 0 and 1.
    return {window(0.6f, 0.7f, 0.85f, 0.9f), 1 / (2 * window(0.5f, 0.7f, 0.8f, 1) + 1)};
}

float airTorqueShare(float direction, float turnRatio)
{
    return direction > 0 ? std::clamp(1 - turnRatio, 0.0f, 1.0f) : std::clamp(-1 - turnRatio, -1.0f, 0.0f);
}

float downforceFactor(float speedSquared)
{
    return std::max(speedSquared / 400, 0.1f);
}

float nextTurboPressure(float pressure, float maxPressure, float rate, bool spooling, float dt)
{
    const float change = spooling ? (0.35f + 0.75f * pressure) * rate / 60 : -(dt + 4 * pressure * dt);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp forbids.
    return std::clamp(pressure + change, 0.0f, std::max(maxPressure, 0.0f));
}
