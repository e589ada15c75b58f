/*
 * Runs the game in-process with no visible window or sound, on a clock that moves only as frames
 * are run. The constructor sets up clock, folders, server and host in that order, and launch()
 * then creates the application. Timed calls convert seconds to whole frames and end in
 * runFrames(), which waits for the server, advances the clock, lets the autopilot act and updates
 * the game. Input methods put frames between their events so that the game sees each one in turn.
 */
#include "tools/drive/GameSession.h"

#include "GameApplication.h"
#include "core/DataManager.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/render/Gl.h"
#include "online/GameServer.h"
#include "platform/desktop/DesktopHost.h"
#include "race/GameContentLayer.h"
#include "server/LocalServer.h"
#include "tools/drive/NodeQuery.h"

#include <algorithm>
#include <cmath>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int kFramesPerDrawing = 30;
constexpr auto kServerPatience = 5s;

} // namespace

GameSession::GameSession(LaunchOptions chosen, std::optional<std::uint32_t> seed, Store store)
    : options(std::move(chosen))
{
    Window::chooseOffscreenDriver();
    // The clock is held before the engine and server are set up, so both start from the session's
    // time.
    clock::hold(seed ? kSeededStartTime : clock::unixSeconds());
    if (seed)
        fixTimeSeed(*seed);
    audio().open(Audio::Output::None);

    if (options.dataFolder.empty())
        options.dataFolder = scratch.emplace().path() / "game";
    options.prepareEngine();
    if (options.server.empty()) {
        // Port 0 lets the system pick a free port, so the address is known only after start(). The
        // calendar reads the held clock, which keeps server dates in step with the game's.
        ownServer = std::make_unique<server::LocalServer>(
            server::ServerOptions{.port = 0,
                                  .dataFolder = std::filesystem::path(options.dataFolder) / "server",
                                  .assetsFolder = files().getAssetRoot() + "/Common",
                                  .calendar = clock::unixSeconds});
        ownServer->start();
    }
    GameServer::overrideServer(ownServer ? ownServer->getAddress() : options.server);
    host = std::make_unique<DesktopHost>(DesktopHost::Options{
        .reachesDesktop = false, .recordsCalls = true, .simulatesStoreAndAds = store == Store::Simulated});
}

GameSession::~GameSession()
{
    // ownServer is a member and goes only after this body, so it still exists while the
    // application quits. The scratch folder, declared first, goes last.
    if (application)
        application->onQuit();
    application.reset();
    host.reset();
    display().closeWindow();
}

void GameSession::launch()
{
    application = std::make_unique<GameApplication>();
    application->onLaunch();
    if (!options.link.empty())
        DesktopHost::openAppLink(options.link);
}

void GameSession::skipToMainMenu()
{
    // Set ahead of launch() so that the application already finds it when it starts.
    DataManager::getInstance()->set("welcomeNewPlayerDone", true);
    if (!application)
        launch();
    runUntilScene("main_menu");
    runFor(1);
}

void GameSession::waitForServer() const
{
    // Measured in real time, because the game's clock stands still during the wait. When the time
    // is up the frame goes ahead without an error.
    const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
    while (GameServer::instance && GameServer::instance->isBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(200us);
}

void GameSession::setFrameRate(double framesPerSecond)
{
    // Negated so that NaN is refused too.
    if (!(framesPerSecond >= 1))
        throw std::runtime_error("a frame rate must be at least 1");
    frameSeconds = 1 / framesPerSecond;
    frameLoop().setFrameInterval(getFrameSeconds());
}

int GameSession::framesIn(float seconds) const
{
    // Rounds to the nearest frame: at 60 frames a second, 0.01 s is 0.6 and gives 1, while 0.008 s
    // is 0.48 and gives 0.
    return static_cast<int>(std::lround(seconds / frameSeconds));
}

void GameSession::runFrames(int count)
{
    const float dt = getFrameSeconds();
    for (int i = 0; i < count; ++i) {
        waitForServer();
        clock::advance(std::chrono::duration<double>(frameSeconds));
        // The clock has already advanced, so time passes even while the loop is stopped, but such
        // frames don't count towards the next drawing.
        if (!frameLoop().isRunning())
            continue;
        if (autopilot && GameContentLayer::mInstance)
            autopilot->drive(*GameContentLayer::mInstance, dt);
        // The counter carries over between calls, so thirty calls for one frame draw once, just as
        // one call for thirty does.
        if (++frame % kFramesPerDrawing != 0)
            frameLoop().update(dt);
        else if (frameLoop().runFrame(dt))
            // As a window's swap does. Without it the software rasteriser queues the work of frame after frame, and
            // held 100 to 300 MB more under random play.
            glFinish();
    }
}

void GameSession::runFor(float seconds)
{
    runFrames(framesIn(seconds));
}

bool GameSession::runUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is tested before the first frame and again after the last, so zero seconds
    // still tests it once.
    for (int left = framesIn(seconds); !condition(); --left) {
        if (left <= 0)
            return false;
        runFrames();
    }
    return true;
}

void GameSession::runUntilScene(const std::string& name, float seconds)
{
    if (!runUntil([&] { return settledSceneName() == name; }, seconds))
        throw std::runtime_error("the scene is '" + settledSceneName() + "', not '" + name + "'");
}

Node* GameSession::runUntilNode(const std::string& path, float seconds)
{
    // The result is dropped because the lookup below deals with a node that never appeared.
    runUntil([&] { return !settledSceneName().empty() && findVisibleNode(path); }, seconds);
    return &requireVisibleNode(path);
}

void GameSession::tap(const std::string& path)
{
    frameLoop().draw(); // lists lay themselves out when they are drawn
    tap(screenRect(requireVisibleNode(path)).center());
}

void GameSession::drag(Vec2 from, Vec2 by, float seconds)
{
    input().touchBegan(0, from);
    // With 0.05 s at 60 frames a second there are 3 steps, reaching 1/3, 2/3 and all of the way. A
    // tap has 0 steps, which skips the loop and its division, and takes two frames: one held, one
    // after release.
    const int steps = framesIn(seconds);
    for (int step = 1; step <= steps; ++step) {
        runFrames();
        input().touchMoved(0, from + by * (static_cast<float>(step) / steps));
    }
    runFrames();
    input().touchEnded(0, from + by);
    runFrames();
}

void GameSession::turnWheel(Vec2 location, Vec2 notches)
{
    constexpr float kSettlingSeconds = 0.3f;
    // The larger axis sets the count, so no step exceeds one notch on either: (2, -4) becomes four
    // turns of (0.5, -1). Zero notches only run the settling time.
    const int count = static_cast<int>(std::ceil(std::max(std::abs(notches.x), std::abs(notches.y))));
    for (int notch = 0; notch < count; ++notch) {
        input().wheelTurned(location, notches / static_cast<float>(count));
        runFrames();
    }
    runFor(kSettlingSeconds);
}

void GameSession::holdKey(Key key, float seconds)
{
    input().keyPressed(key);
    runFor(seconds);
    input().keyReleased(key);
    runFrames();
}

void GameSession::stopAutopilot()
{
    autopilot.reset();
    if (GameContentLayer::mInstance)
        Autopilot::release(*GameContentLayer::mInstance);
}

void GameSession::enterBackground()
{
    input().cancelTouches();
    application->onEnterBackground();
}

void GameSession::enterForeground()
{
    application->onEnterForeground();
}

server::LocalServer& GameSession::getServer() const
{
    if (!ownServer)
        throw std::runtime_error("the server is not the driver's own");
    return *ownServer;
}

Image GameSession::capture()
{
    // Most frames are not drawn, so without this the pixels could be many frames old.
    frameLoop().draw();
    return display().getWindow()->readPixels();
}

std::vector<std::string> GameSession::takeProblems()
{
    std::vector<std::string> problems;
    // Errors are tracked by position, which relies on the host's list only growing at its end.
    for (const std::vector<std::string> errors = host->getContentErrors(); takenErrors < errors.size(); ++takenErrors)
        problems.push_back("content error: " + errors[takenErrors]);
    for (const std::string& name : files().getMissingAssets()) {
        // Assets are tracked by name instead, so their order doesn't matter and a name is reported
        // once per session.
        if (std::ranges::count(takenMissingAssets, name) == 0)
            problems.push_back("missing asset: " + takenMissingAssets.emplace_back(name));
    }
    return problems;
}
