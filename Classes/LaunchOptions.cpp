/*
 * Reads the command line and readies the engine from it. parse must come first, because
 * prepareEngine uses the size, screen mode and data folder that it fills in. Bad arguments end the
 * process inside parse, whereas trouble with the assets or the data folder is thrown to the
 * caller.
 */
#include "LaunchOptions.h"

#include "GameApplication.h"
#include "core/Version.h"
#include "engine/Display.h"
#include "engine/io/Files.h"
#include "online/GameServer.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/file.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8192;

Size parseSize(const std::string& text)
{
    int width = 0;
    int height = 0;
    char extra = 0;
    // The last %c catches anything after the height: 1280x720 fills two values and passes,
    // 1280x720p fills three and is refused. Five digits at most are read per side, so the numbers
    // cannot overflow an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) != 2 ||
        std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide)
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 1280x720");
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The lock lasts as long as the process, however that ends.
void takeDataFolder(const std::string& folder)
{
    const bool made = files().setWritablePath(folder);
    const int lock = open((files().getWritablePath() + "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    // Opening the lock file is not proof enough, since an existing one may open in a folder that
    // takes no new files.
    if (!made || lock < 0 || access(folder.c_str(), W_OK) != 0)
        throw std::runtime_error("cannot write to the data folder " + folder);
    // LOCK_NB makes a second game fail at once instead of waiting for the first to end.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("another game is using the data folder " + folder);
}

} // namespace

void LaunchOptions::parse(CLI::App& program, int argc, char** argv)
{
    program
        .add_option_function<std::string>(
            "--size", [this](const std::string& text) { size = parseSize(text); }, "The window's size in pixels")
        ->type_name("WxH");
    program.add_flag("--fullscreen", fullscreen, "Fill the screen");
    program.add_option("--data-dir", dataFolder, "Where the career, settings and replays are kept")->type_name("DIR");
    program.add_option("--server", server, "The game server, or 'none' to play offline")
        ->type_name("HOST:PORT")
        ->check([](const std::string& text) {
            // The check also applies the server: overrideServer is called while the arguments are
            // parsed. An empty answer tells CLI11 that the value is valid.
            return GameServer::overrideServer(text) ? "" : "expected HOST:PORT or none";
        });
    program.add_option("link", link, "An app link to open, such as a friend's challenge");
    program.set_version_flag("--version", std::string(GameApplication::kTitle) + " " + kVersionText);
    program.failure_message(
        [](const CLI::App* app, const CLI::Error& error) { return app->get_name() + ": " + error.what() + "\n"; });
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here too; exit prints their text and returns 0, and an
        // error code for wrong arguments.
        std::exit(program.exit(error));
    }
}

void LaunchOptions::prepareEngine() const
{
#ifdef __GLIBC__
    // Large blocks (decoded pictures, the GL's copies of what it is given) are mapped on their own and given back when
    // freed, where the allocator's own threshold would rise with each one freed and keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    // Checked first, so that a game without its assets stops before it creates or locks a data
    // folder.
    if (!files().exists("Common/json/gamedata.json"))
        throw std::runtime_error("the assets are missing from " + files().getAssetRoot());
    takeDataFolder(dataFolder.empty() ? Files::userDataFolder() : dataFolder);
    display().openWindow(GameApplication::kTitle, size.value_or(GameApplication::kWindowPixels), {}, fullscreen);
}
