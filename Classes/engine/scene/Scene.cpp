#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kDefaultCameraReach = 4096; // points in front of and behind the screen

} // namespace

Scene::Scene()
    : defaultCamera(Camera::createOrthographic(getContentSize().width, getContentSize().height, -kDefaultCameraReach,
                                               kDefaultCameraReach)),
      cameras{defaultCamera}
{
    defaultCamera->setOrder(0);
}

Scene::~Scene() = default;

const std::vector<Camera*>& Scene::getCameras()
{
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
