/*
 * Draws random numbers from a twister that each Random seeds from the time, and turns numbers into
 * eased values, weights and totals. The probability draw goes through the float draw. The other
 * functions work on their arguments alone and keep no state.
 */
#include "core/Utils.h"
#include "core/utils/RampedRange.h"
#include "engine/Random.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <algorithm>

Utils::Random::Random() : twister(engine::timeSeed()) {}

int Utils::Random::operator()(int low, int high)
{
    const auto first = static_cast<std::uint32_t>(low);
    // Both ends count: 3 to 5 gives 3 values, and a draw of 7 gives 3 + 7 % 3 = 4. Unsigned
    // arithmetic lets a range such as -2000000000 to 2000000000 be counted without overflowing an
    // int.
    const std::uint32_t count = static_cast<std::uint32_t>(high) - first + 1;
    return count <= 1 ? low : static_cast<int>(first + static_cast<std::uint32_t>(twister()) % count);
}

float Utils::Random::operator()(float low, float high)
{
    return low == high ? low : low + static_cast<float>(twister()) * 0x1p-32f * (high - low);
}

double Utils::Random::operator()(double low, double high)
{
    return low == high ? low : low + static_cast<double>(twister()) / std::mt19937::max() * (high - low);
}

bool Utils::Random::operator()(float probability)
{
    return (*this)(0.0f, 1.0f) <= probability;
}

float Utils::smoothstep(float x, float edge0, float edge1)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Utils::getRampedWeight(float weight, float x, const RampedRange& range)
{
    const bool rampsUp = range.rampStart >= 0;
    const bool rampsDown = range.rampEnd >= 0;
    const float lowest = rampsUp ? range.rampStart : range.start;
    const float highest = rampsDown ? range.rampEnd : range.end;
    // A negative bound leaves its side open, so it cuts nothing off.
    if ((lowest >= 0 && x < lowest) || (highest >= 0 && x > highest)) {
        return 0;
    }
    if (rampsUp && x < range.start) {
        // The check above leaves x at or beyond rampStart, so the divisor is positive. With a ramp
        // from 10 to 20, weight 4 and x 15 this gives 4 * 5 / 10 = 2.
        return weight * (x - range.rampStart) / (range.start - range.rampStart);
    }
    if (rampsDown && range.end >= 0 && x > range.end) {
        return weight * (1 - (x - range.end) / (range.rampEnd - range.end));
    }
    return weight;
}

int Utils::getUpgradeCount(const std::shared_ptr<const GameStatus>& career)
{
    int count = 0;
    for (const VehicleStatus& vehicle : career->vehiclestatus()) {
        for (const UpgradeStatus& upgrade : vehicle.upgrades()) {
            // Levels are summed, so two upgrades at levels 2 and 3 count as 5.
            count += upgrade.level();
        }
    }
    return count;
}
