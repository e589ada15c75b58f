/*
 * Draws pool entries at random, each at most once, repeatably for one seed.
 */
#include "engine/protobuf/TournamentDraw.h"

#include <random>

std::vector<std::string> drawTournamentRaces(std::vector<std::string> raceIdPool, int raceCount, int seed)
{
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    std::vector<std::string> races;
    while (std::ssize(races) < raceCount && !raceIdPool.empty()) {
        // What a seed yields depends on the pool's order and on the standard library's own
        // distribution.
        std::uniform_int_distribution<int> anyIndex(0, static_cast<int>(raceIdPool.size()) - 1);
        const auto drawn = raceIdPool.begin() + anyIndex(generator);
        races.push_back(std::move(*drawn));
        raceIdPool.erase(drawn);
    }
    return races;
}
