#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class Camera;

// The root of a screen. It is drawn by its default camera, which shows the visible area, and by every camera in its
// tree.
class Scene : public Layer {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
    ~Scene() override;

    Camera* getDefaultCamera() const { return defaultCamera; }
    // The default camera and those that have entered, in drawing order.
    const std::vector<Camera*>& getCameras();

    // Draws the whole scene now, once for each camera. May be called at any time, also from inside a visit.
    virtual void render(Renderer& renderer);

private:
    friend class Camera;

    Handle<Camera> defaultCamera;
    std::vector<Camera*> cameras;
};

} // namespace engine
