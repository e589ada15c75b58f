/*
 * Parses the options, prepares the engine, launches the game and runs it in the window; a runtime
 * error during preparation ends the program with a message and a failure code.
 */
#include "GameApplication.h"
#include "LaunchOptions.h"
#include "engine/Display.h"
#include "engine/desktop/Window.h"
#include "platform/desktop/DesktopHost.h"

#include <CLI/CLI.hpp>

#include <iostream>

// What the handlers below let through is a fault, best seen where it was thrown.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    CLI::App program("Dunewild 2, a physics driving game.", "dunewild");
    LaunchOptions options;
    options.parse(program, argc, argv);
    try {
        options.prepareEngine();
    } catch (const std::runtime_error& error) {
        std::cerr << "dunewild: " << error.what() << '\n';
        return EXIT_FAILURE;
    }

    {
        // The inner block destroys the application and then the host before the window is closed.
        DesktopHost host({});
        GameApplication application;
        application.onLaunch();
        if (!options.link.empty())
            DesktopHost::openAppLink(options.link);
        engine::display().getWindow()->run(application);
    }
    engine::display().closeWindow();
    return EXIT_SUCCESS;
}
