/*
 * Reads the command line, sets up one GameSession and runs the script in it. The exit code tells
 * whether the script passed; an exception that runScript lets through is printed and counts as a
 * failure too.
 */
#include "engine/io/Log.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/Script.h"
#include "tools/drive/screens/Screens.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace {

// Called while the options are parsed and never returns, so no game is set up just to print the
// names.
[[noreturn]] void listScreens()
{
    for (const auto& screen : allScreens())
        std::cout << screen.first << '\n';
    std::exit(EXIT_SUCCESS);
}

} // namespace

// What the handlers below let through is a fault, best seen where it was thrown.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    CLI::App program("Runs Dunewild 2 without a display, under a script.", "dunewild-drive");
    std::string scriptName;
    // Left empty without the option, which keeps "no seed" apart from a seed of 0.
    std::optional<std::uint32_t> seed;
    bool keepGoing = false;
    bool verbose = false;
    double framesPerSecond = 60;
    program.add_option("script", scriptName, "A file of commands, or - for standard input")->required();
    program.add_option("--seed", seed, "Fixes the calendar, and every generator that is seeded from the time");
    program.add_option("--fps", framesPerSecond, "Frames a second of game time")->check(CLI::Range(1.0, 1000.0));
    program.add_flag("--keep-going", keepGoing, "Go on after a failure");
    program.add_flag("--verbose", verbose, "Print the game's log");
    program.add_flag_callback("--list-screens", listScreens, "Name what the command 'open' can show");
    LaunchOptions options;
    options.parse(program, argc, argv);
    // An empty sink drops the game's log, so that the reports of failed lines stand alone.
    if (!verbose)
        engine::setLogSink([](std::string_view) {});

    try {
        std::ifstream file(scriptName);
        // For "-" the file normally fails to open, which is accepted because standard input is
        // read instead. Any other unreadable name is refused before the game is set up.
        if (!file && scriptName != "-")
            throw std::runtime_error("cannot read " + scriptName);
        GameSession game(options, seed);
        game.setFrameRate(framesPerSecond);
        return runScript(game, scriptName == "-" ? std::cin : file, scriptName, keepGoing) ? EXIT_SUCCESS
                                                                                           : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "dunewild-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
