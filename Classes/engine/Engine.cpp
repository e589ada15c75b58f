#include "engine/Engine.h"

#include "engine/Display.h"
#include "engine/actions/ActionRunner.h"
#include "engine/audio/Audio.h"
#include "engine/desktop/Window.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/layout/LayoutRule.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneStack.h"
#include "engine/scene/Transition.h"

#include <filesystem>

namespace engine {

namespace {

// A window resized to another aspect is filled once no scene that keeps its aspect runs, and a scene that was made for
// another visible size is laid out again when it runs.
void fitRunningScene()
{
    Scene* scene = scenes().getRunningScene();
    if (!scene || dynamic_cast<Transition*>(scene))
        return;
    if (!scene->getKeepsAspect())
        display().fillWindow();
    if (const Size from = scene->getFittedSize(); from != visibleSize()) {
        scene->setFittedSize(visibleSize());
        refit(*scene, from, visibleSize());
    }
}

} // namespace

FrameLoop& frameLoop()
{
    static FrameLoop loop;
    return loop;
}

void FrameLoop::start()
{
    running = true;
    skipElapsedTime = true;
}

bool FrameLoop::runFrame(float dt)
{
    if (!running)
        return false;
    const int drawnBefore = framesDrawn;
    update(dt);
    drawScene(false);
    // A read of the screen during the update drew it as well, and the picture it left must be shown too.
    return framesDrawn != drawnBefore;
}

void FrameLoop::update(float dt)
{
    if (!running)
        return;
    if (std::exchange(skipElapsedTime, false))
        dt = 0;
    scheduler().runPostedTasks();
    scheduler().runUpdates(dt);
    actionRunner().advance(dt);
    scheduler().runTimers(dt);
    audio().update();
    // Nodes that were removed go before the scene that they were part of.
    drainReleasePool();
    scenes().applyChanges();
    drainReleasePool();
    fitRunningScene();
}

void FrameLoop::draw()
{
    drawScene(true);
}

bool FrameLoop::drawScene(bool always)
{
    if (!display().getWindow())
        return false;
    renderer().beginFrame();
    if (Scene* scene = scenes().getRunningScene())
        scene->render(renderer());
    const bool drawn = renderer().endFrame(always);
    if (drawn) {
        ++framesDrawn;
        textures().frameDrawn();
        programs().frameDrawn();
    }
    return drawn;
}

void FrameLoop::captureScreen(const std::string& path, std::function<void(bool, const std::string&)> done)
{
    const std::string fullPath = std::filesystem::path(files().getWritablePath()) / path;
    scheduler().post([this, fullPath, done = std::move(done)] {
        draw();
        const Window* window = display().getWindow();
        const bool saved = window && window->readPixels().save(fullPath);
        if (done)
            done(saved, fullPath);
    });
}

void FrameLoop::shutDown()
{
    drainReleasePool();
    scenes().clear();
    drainReleasePool();
    http::cancelAll();
    audio().close();
    scheduler().clear();
    drainReleasePool();
}

} // namespace engine
