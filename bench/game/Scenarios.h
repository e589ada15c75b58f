#pragma once

// Measurements of the whole game. Its singletons start once in a process, so each scenario gets a process of its own:
// the benchmarks of GameBench.cpp start this program again as `dunewild-bench --scenario NAME DATA_FOLDER`.

#include <map>
#include <optional>
#include <string>
#include <vector>

// By name. "ms" is the scenario's own time.
using Figures = std::map<std::string, double>;

// Throws std::runtime_error when the game does not do what the scenario needs.
Figures runScenario(const std::string& name, const std::string& dataFolder);

// Of the machine's monotonic clock, which all processes share.
double wallMilliseconds();
// The CPU time of the calling thread.
double threadMilliseconds();
// The CPU time of the whole process, all its threads.
double processMilliseconds();

// Starts this program again, with the environment variable set to 1 when one is named, and returns what it printed;
// nothing when it did not start or failed.
std::optional<std::string> runThisProgramAgain(const std::vector<std::string>& arguments, const char* flag = nullptr);
