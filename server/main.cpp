/*
 * Runs the server as a program of its own, from parsing the command line until a stop signal
 * arrives.
 */
#include "engine/io/Files.h"
#include "server/LocalServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

namespace {

// Threads inherit the mask, so this must come before any is started.
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    // Once blocked, a signal stays pending until sigwait takes it, instead of ending the process
    // on the spot.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

// What the handlers below let through is a fault, best seen where it was thrown.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    server::ServerOptions options;
    // Both folders are set before the options are declared, because capture_default_str records
    // the value held at that moment for the help text.
    options.dataFolder = engine::Files::userDataFolder() + "/server";
    options.assetsFolder = engine::Files::defaultAssetRoot() + "/Common";

    CLI::App program("The local game server of Dunewild 2. It listens on loopback until it is interrupted.");
    program.add_option("--port", options.port, "0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    program.add_option("--data-dir", options.dataFolder, "Where it keeps its state")->capture_default_str();
    program.add_option("--min-version", options.minVersion, "Older clients are told that they are out of date");
    // Returns from main on a bad argument or a request for help, before anything is started.
    CLI11_PARSE(program, argc, argv);

    const sigset_t stopSignals = blockStopSignals();
    server::LocalServer localServer(options);
    try {
        localServer.start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dunewild-server: %s\n", error.what());
        return 1;
    }
    std::printf("Listening on %s\n", localServer.getAddress().c_str());
    // Output to a pipe is buffered, and the wait below would hold the line back from whoever reads
    // the port there.
    std::fflush(stdout);

    int received = 0;
    // Returning afterwards destroys localServer in the ordinary way.
    sigwait(&stopSignals, &received);
    return 0;
}
