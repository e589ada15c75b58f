#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

// The command line that the game and its scripted driver share.
struct LaunchOptions {
    std::optional<engine::Size> size; // pixels
    bool fullscreen = false;
    std::string dataFolder;
    std::string server;
    std::string link;

    // Adds the flags, reads the arguments and ends the program if they ask for that or are wrong.
    void parse(CLI::App& program, int argc, char** argv);
    // Checks the assets, takes the data folder for this process alone and opens the window. Throws std::runtime_error.
    void prepareEngine() const;
};
