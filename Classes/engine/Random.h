#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <random>

namespace engine {

// The seed for every generator that is "seeded from the time": the calendar's seconds, unless one has been fixed.
// Ask for it on first use, not while statics are initialised, or it cannot be fixed.
std::uint32_t timeSeed();
// Makes a run repeat. Also seeds sharedRandom() and the C library's rand48 family.
void fixTimeSeed(std::uint32_t seed);

// For variety that need not repeat. Game thread only.
std::mt19937& sharedRandom();
float randomBetween(float low, float high);

// 128 bits, written in the 8-4-4-4-12 hexadecimal form.
struct Guid {
    static Guid random();

    std::array<unsigned char, 16> bytes{};
};
std::ostream& operator<<(std::ostream& out, const Guid& id);

} // namespace engine
