/*
 * Renders the scene's tree once through each visible camera, lowest order first, and keeps the
 * default camera's projection fitted to the content size.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float kDefaultCameraReach = 4096; // points in front of and behind the screen

Mat4 showing(Size area)
{
    return glm::ortho(0.0f, area.width, 0.0f, area.height, -kDefaultCameraReach, kDefaultCameraReach);
}

} // namespace

// Members are initialised in the order of their declaration, so defaultCamera must stay declared
// before cameras, which copies its pointer.
Scene::Scene()
    : defaultCamera(make<Camera>(showing(getContentSize()), 0.0f)), cameras{defaultCamera},
      fittedSize(getContentSize()), texturesMadeBefore(Texture::getMadeCount())
{
    defaultCamera->setOrder(0);
}

void Scene::setContentSize(Size value)
{
    Layer::setContentSize(value);
    if (defaultCamera)
        defaultCamera->setProjection(showing(value));
}

Scene::~Scene() = default;

const std::vector<Camera*>& Scene::getCameras()
{
    // Checked at each call, as a camera's order may have changed since; cameras of equal order
    // keep their places in the list.
    if (!std::ranges::is_sorted(cameras, {}, &Camera::getOrder))
        std::ranges::stable_sort(cameras, {}, &Camera::getOrder);
    return cameras;
}

void Scene::render(Renderer& renderer)
{
    for (const Camera* camera : getCameras()) {
        if (camera->isVisible())
            renderer.render(*this, {camera->getView(), camera->getProjection(), camera->getFlag(),
                                    camera->getRenderTarget(), camera->getViewport()});
    }
}

} // namespace engine
