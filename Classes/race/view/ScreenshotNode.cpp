/*
 * Borrows the cameras of a scene to draw one frame into an off-screen buffer, which can then be
 * read as a texture or saved. captureScreenshot has to come first, as the other methods only read
 * what it drew.
 */
#include "race/view/ScreenshotNode.h"

#include "engine/Display.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneStack.h"

using namespace engine;

namespace {

constexpr Rect kWholeTarget{0, 0, 1, 1};

void aimCameras(Scene& scene, RenderTarget* target, const Rect& viewport)
{
    for (Camera* camera : scene.getCameras()) {
        camera->setRenderTarget(target);
        camera->setViewport(viewport);
    }
}

} // namespace

ScreenshotNode::ScreenshotNode(int width, int height) : frameBuffer(RenderTarget::createWithDepth(width, height)) {}

void ScreenshotNode::captureScreenshot(bool squareViewport)
{
    Scene* scene = getScene() ? getScene() : scenes().getRunningScene();
    if (!scene || !display().getWindow())
        return;
    const Size screen = visibleSize();
    frameBuffer->clear(withAlpha(kBlack));
    // The viewport is in fractions of the target. A 1600 by 900 screen gives a width of 1.78, so
    // what lies beyond 1 is cut off.
    aimCameras(*scene, frameBuffer, squareViewport ? Rect{0, 0, screen.width / screen.height, 1} : kWholeTarget);
    scene->render(renderer());
    // The cameras are the scene's own, so they must be pointed away from the buffer again before
    // the next normal frame.
    aimCameras(*scene, nullptr, kWholeTarget);
}

Texture* ScreenshotNode::getTexture() const
{
    return frameBuffer->getTexture();
}

bool ScreenshotNode::saveToFile(const std::string& path)
{
    if (!display().getWindow())
        return false;
    const Image picture = frameBuffer->readPixels();
    // The picture is also registered as a texture under its path, whether or not the save
    // succeeds.
    textures().add(path, picture);
    return picture.save(path);
}
