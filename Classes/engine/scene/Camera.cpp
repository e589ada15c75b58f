/*
 * Provides the projection and view matrices for a scene and maps world points to the screen. While
 * it is in a scene, a camera is listed in that scene's cameras; entering adds it and leaving takes
 * it out.
 */
#include "engine/scene/Camera.h"

#include "engine/Display.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Scene.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine {

Camera* Camera::createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    return make<Camera>(glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane), fieldOfView);
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane)
{
    return make<Camera>(glm::ortho(0.0f, width, 0.0f, height, nearPlane, farPlane), 0.0f);
}

Camera::Camera(const Mat4& projectionMatrix, float fieldOfViewDegrees)
    : projection(projectionMatrix), fieldOfView(fieldOfViewDegrees)
{}

Camera::~Camera() = default;

void Camera::setRenderTarget(RenderTarget* value)
{
    target = value;
}

Mat4 Camera::getView() const
{
    // The view undoes the camera's own placement in the world, so moving its node moves the view.
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Camera::project(Vec3 world) const
{
    const Vec4 clip = projection * (getView() * Vec4(world, 1));
    // A clip x of 1 with w of 2 gives 0.5, which lies at 0.75 of the visible width. A w of zero
    // cannot be divided by and yields the origin.
    return clip.w == 0 ? Vec2() : (Vec2(clip) / clip.w + 1.0f) / 2.0f * visibleSize().toVec();
}

void Camera::onEnter()
{
    // Remembered so that onExit leaves the same list, whatever getScene would answer by then.
    registeredScene = getScene();
    if (registeredScene)
        registeredScene->cameras.push_back(this);
    Node::onEnter();
}

void Camera::onExit()
{
    if (Scene* scene = std::exchange(registeredScene, nullptr))
        std::erase(scene->cameras, this);
    Node::onExit();
}

} // namespace engine
