/*
 * Sets up the engine for a test without real output and drives it by hand. The constructor holds
 * the clocks, fixes the seed and points the file service at the built assets and two temporary
 * folders. After that, time passes only through runFrames, on which the waiting and touch helpers
 * rest. Drawing is separate: capture needs openWindow first, and colorAt reads from a fresh
 * capture.
 */
#include "tests/support/EngineTest.h"

#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/desktop/Window.h"
#include "engine/input/Input.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneStack.h"
#include "tests/support/Paths.h"

using namespace engine;

EngineHarness::EngineHarness()
{
    // Comes before openWindow can create a window.
    Window::chooseOffscreenDriver();
    clock::hold(kStartTime);
    fixTimeSeed(1);
    audio().open(Audio::Output::None);
    files().setAssetRoot(buildFolder() / "assets");
    files().setWritablePath(dataFolder.path());
    files().addSearchPath(assetFolder.path(), true);
    for (const char* folder : {"Common", "Common/ui/panelkit", "HD", "HD/ui/panelkit"})
        files().addSearchPath(folder);
}

// The temporary folders and the LogCapture base are destroyed after this body, so shutting down
// can still write files and log lines.
EngineHarness::~EngineHarness()
{
    frameLoop().shutDown();
    display().closeWindow();
}

void EngineHarness::openWindow(Size pixels)
{
    display().openWindow("test", pixels);
}

Scene* EngineHarness::showScene()
{
    Scene* scene = Scene::create();
    scenes().replace(scene);
    scenes().applyChanges();
    return scene;
}

void EngineHarness::runFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clocks move first, so the frame's update already sees the new time.
        clock::advance(std::chrono::duration<double>(1.0 / 60));
        frameLoop().update(kFrameSeconds);
    }
}

void EngineHarness::runFor(float seconds)
{
    // Rounds to whole frames: 0.9 seconds are 54 frames.
    runFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void EngineHarness::tap(Vec2 location)
{
    // With zero seconds the loop in drag does not run, which leaves one frame between touch and
    // release.
    drag(location, location, 0);
}

void EngineHarness::drag(Vec2 from, Vec2 to, float seconds)
{
    input().touchBegan(0, from);
    // The default 0.2 seconds give 12 steps, and the last one lands exactly on `to`.
    const int steps = static_cast<int>(std::lround(seconds / kFrameSeconds));
    for (int step = 1; step <= steps; ++step) {
        runFrames();
        input().touchMoved(0, glm::mix(from, to, static_cast<float>(step) / steps));
    }
    // Lets the game handle the last move before the finger lifts.
    runFrames();
    input().touchEnded(0, to);
}

Image EngineHarness::capture()
{
    frameLoop().draw();
    return display().getWindow()->readPixels();
}

Color4 EngineHarness::colorAt(Vec2 location)
{
    const Image image = capture();
    const Vec2 pixel = location * display().getPixelsPerPoint();
    // Points count up from the bottom and image rows down from the top, so a y of 0 reads row
    // height - 1.
    return image.at(static_cast<int>(pixel.x), image.height - 1 - static_cast<int>(pixel.y));
}

std::string EngineHarness::writeAsset(const std::string& name, std::string_view content)
{
    std::string path = assetFolder.write(name, content);
    files().addSearchPath(assetFolder.path(), true); // forgets where names were found before
    return path;
}

testing::AssertionResult looksLike(Color4 actual, Color3 expected, int tolerance)
{
    if (std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)}) <=
        tolerance)
        return testing::AssertionSuccess();
    // The plus signs promote the channels to int, so byte-sized ones print as numbers and not as
    // characters.
    return testing::AssertionFailure() << "the colour is " << +actual.r << ", " << +actual.g << ", " << +actual.b;
}
