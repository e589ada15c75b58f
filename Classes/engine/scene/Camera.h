#pragma once

#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;

// Looks down its negative z axis. Add it anywhere in a scene's tree; it draws the nodes whose mask has its flag.
class Camera : public Node {
public:
    // The field of view is vertical, in degrees.
    static Camera* createPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // Its position is the lower left corner of what it shows.
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
    Camera(const Mat4& projectionMatrix, float fieldOfViewDegrees);
    ~Camera() override;

    void setFlag(CameraMask value) { flag = value; }
    CameraMask getFlag() const { return flag; }
    // Cameras draw in ascending order. A scene's default camera has 0, a new one -1.
    void setOrder(int value) { order = value; }
    int getOrder() const { return order; }
    float getFieldOfView() const { return fieldOfView; }

    // Null is the screen.
    void setRenderTarget(RenderTarget* value);
    RenderTarget* getRenderTarget() const { return target; }
    // In fractions of the target. It may reach beyond it.
    void setViewport(const Rect& fractions) { viewport = fractions; }
    const Rect& getViewport() const { return viewport; }

    const Mat4& getProjection() const { return projection; }
    void setProjection(const Mat4& value) { projection = value; }
    Mat4 getView() const;
    // Where a point of the world appears, in design points from the lower left.
    Vec2 project(Vec3 world) const;

    void onEnter() override;
    void onExit() override;

private:
    Mat4 projection;
    float fieldOfView;
    CameraMask flag = kDefaultCameraFlag;
    int order = -1;
    Handle<RenderTarget> target;
    Rect viewport{0, 0, 1, 1};
    Scene* registeredScene = nullptr;
};

} // namespace engine
