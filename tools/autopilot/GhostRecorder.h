#pragma once

#include "tools/autopilot/TestDrive.h"

#include <filesystem>
#include <vector>

class LevelDefinition;

// One of the ghosts that ship with the game.
struct GhostOrder {
    std::string file; // below the ghosts' folder
    CarSetup car;
    float skill = 1;
    // A floor for the matchmaking rather than an opponent: the fastest of several cars that only hold the throttle.
    bool onlyThrottle = false;
    // How far ahead of the player's car it waits at the start, already under way, so that both are seen.
    float startAhead = 0; // metres
};

// The tutorial's three, or a level's reference run and the local server's opponents, from slow to fast, and on a timed
// level the fastest run that only holds the throttle in a car of the first hours, which the server's rivals of the
// later cups must beat.
std::vector<GhostOrder> listGhosts(const LevelDefinition& level);

// Has the autopilot drive them, in a game that has finished loading, and prints a line for each. Throws
// std::runtime_error when no attempt finishes a timed level, or a file cannot be written.
void recordGhosts(const LevelDefinition& level, const std::filesystem::path& folder);
