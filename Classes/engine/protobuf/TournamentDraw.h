#pragma once

#include <string>
#include <vector>

// The level ids of a tournament session's races, drawn without replacement; fewer than `raceCount` when the pool runs
// out. The seed is the session's endTimeStamp.
std::vector<std::string> drawTournamentRaces(std::vector<std::string> raceIdPool, int raceCount, int seed);
