#pragma once

#include "server/ServerState.h"

#include <map>
#include <set>

namespace server {

// A player of the server's stock. Skill runs from 0, the most casual, to 1, the best in the world.
struct Rival {
    Player player;
    std::size_t number = 0;
    double skill = 0;
};

// Every rival's number is its place in this list, from 1.
std::string rivalId(std::size_t number);

// Names never repeat among those in `taken`, which grows. Ranks follow skill over the whole ladder, with some noise.
Rival drawRival(std::mt19937& random, std::size_t number, double skill, float topRank, std::set<std::string>& taken);

// A recorded ghost's result.
struct Result {
    double score = 0;
    std::string vehicle;
    float time = 0;
    float distance = 0;
};
// Each level's recorded results, worst first.
using LevelResults = std::map<std::string, std::vector<Result>>;

// Where a rival of the given skill would stand on a level: a board has many casual players below the slowest recorded
// ghost and a long tail of experts beyond the best one.
double scoreOfSkill(const std::vector<Result>& worstFirst, double skill, Measure measure);

// Writes the rivals who drove no ghost and their bests on every level that has any, each best standing in for a run of
// one of the recorded ghosts.
void writePopulation(ServerState& state, const std::vector<Rival>& rivals, const LevelResults& results,
                     std::mt19937& random);

} // namespace server
