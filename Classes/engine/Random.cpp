/*
 * Supplies seeds, one shared generator and random ids. A fixed seed governs the generators but not
 * Guid::random(), which draws from libuuid.
 */
#include "engine/Random.h"

#include "engine/io/Clock.h"

#include <uuid/uuid.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace engine {
namespace {

std::optional<std::uint32_t> fixedSeed;

} // namespace

std::uint32_t timeSeed()
{
    return fixedSeed.value_or(static_cast<std::uint32_t>(clock::unixSeconds()));
}

void fixTimeSeed(std::uint32_t seed)
{
    fixedSeed = seed;
    // The shared generator may already have been made with another seed, so it is seeded anew.
    sharedRandom().seed(seed);
    srand48(seed);
}

std::mt19937& sharedRandom()
{
    static std::mt19937 generator(timeSeed());
    return generator;
}

float randomBetween(float low, float high)
{
    // 24 bits are the full precision of a float.
    return low + (high - low) * std::generate_canonical<float, 24>(sharedRandom());
}

Guid Guid::random()
{
    Guid id;
    uuid_generate_random(id.bytes.data());
    return id;
}

std::ostream& operator<<(std::ostream& out, const Guid& id)
{
    char text[UUID_STR_LEN];
    uuid_unparse_lower(id.bytes.data(), text);
    return out << text;
}

} // namespace engine
