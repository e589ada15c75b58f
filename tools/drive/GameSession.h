#pragma once

// The real game without a display, on held clocks, for scripts, tests and benchmarks.
//
//   GameSession    starts the game and its server, runs frames, and touches the screen
//   NodeQuery      finds what is on screen
//   Script         the commands of dunewild-drive
//   screens/       every screen and popup by name, with sample data

#include "LaunchOptions.h"
#include "engine/input/Listeners.h"
#include "engine/io/TempFolder.h"
#include "engine/render/Image.h"
#include "tools/autopilot/Autopilot.h"

#include <functional>
#include <memory>
#include <optional>

class DesktopHost;
class GameApplication;

namespace engine {
class Node;
}
namespace server {
class LocalServer;
}

// The game's singletons are never reset, so a process has one session. What cannot be done throws std::runtime_error.
class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kPatienceSeconds = 30;
    // Ten past ten on a Friday, when the clocks are seeded.
    static constexpr std::int64_t kSeededStartTime = 1'800'007'800;

    // Whether its host simulates a store and rewarded videos, so that their flows can be tried, or answers as the
    // desktop game's does, which has neither.
    enum class Store { Simulated, None };

    // Without a data folder it takes a fresh one, and without a server it starts its own. A seed fixes the calendar
    // too.
    explicit GameSession(LaunchOptions chosen = {}, std::optional<std::uint32_t> seed = 1,
                         Store store = Store::Simulated);
    // Quits as closing the window does.
    ~GameSession();

    // Starts the application, in its loading scene.
    void launch();
    // Launches if need be, as a player who is past the tutorial, and runs until the main menu stands still.
    void skipToMainMenu();

    // Frames take 1/60 s of game time unless told otherwise.
    void setFrameRate(double framesPerSecond);
    float getFrameSeconds() const { return static_cast<float>(frameSeconds); }

    // Only some frames are drawn: drawing is most of their cost.
    void runFrames(int count = 1);
    void runFor(float seconds);
    // False when the time is up first.
    bool runUntil(const std::function<bool()>& condition, float seconds = kPatienceSeconds);
    void runUntilScene(const std::string& name, float seconds = kPatienceSeconds);
    engine::Node* runUntilNode(const std::string& path, float seconds = kPatienceSeconds);

    // In design points from the lower left.
    void tap(engine::Vec2 location) { drag(location, {}, 0); }
    void tap(const std::string& path);
    void drag(engine::Vec2 from, engine::Vec2 by, float seconds);
    void holdKey(engine::Key key, float seconds = kFrameSeconds);
    // A notch a frame, x to the right and y up, and then until the view has come to rest.
    void turnWheel(engine::Vec2 location, engine::Vec2 notches);

    void startAutopilot(float skill = 1) { autopilot.emplace(skill); }
    void startAutopilot(const Autopilot& pilot) { autopilot = pilot; }
    void stopAutopilot();

    void enterBackground();
    void enterForeground();
    // The session's own.
    server::LocalServer& getServer() const;
    DesktopHost& getHost() const { return *host; }
    const std::string& getDataFolder() const { return options.dataFolder; }

    engine::Image capture();
    // The content errors and missing assets since the last call.
    std::vector<std::string> takeProblems();

private:
    void waitForServer() const;
    int framesIn(float seconds) const;

    std::optional<engine::TempFolder> scratch; // holds the data folder when none was given
    LaunchOptions options;
    std::unique_ptr<server::LocalServer> ownServer;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<GameApplication> application;
    std::optional<Autopilot> autopilot;
    int frame = 0;
    double frameSeconds = 1.0 / 60;
    std::vector<std::string> takenMissingAssets;
    std::size_t takenErrors = 0;
};
