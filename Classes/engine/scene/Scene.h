#pragma once

#include "engine/scene/Layer.h"

#include <cstdint>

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

    // While it runs, a window resized to another aspect shows it as it is, between bars, and the next scene fills the
    // window.
    void setKeepsAspect(bool value) { keepsAspect = value; }
    bool getKeepsAspect() const { return keepsAspect; }
    // The visible size that its tree is laid out for.
    Size getFittedSize() const { return fittedSize; }
    void setFittedSize(Size value) { fittedSize = value; }
    // The default camera shows this area.
    void setContentSize(Size value) override;
    // How many textures had been made before it: those made since are there for it.
    std::uint64_t getTexturesMadeBefore() const { return texturesMadeBefore; }

private:
    friend class Camera;

    Handle<Camera> defaultCamera;
    std::vector<Camera*> cameras;
    bool keepsAspect = false;
    Size fittedSize;
    std::uint64_t texturesMadeBefore;
};

} // namespace engine
