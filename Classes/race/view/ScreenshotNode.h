#pragma once

#include "engine/scene/Node.h"

namespace engine {
class RenderTarget;
class Texture;
} // namespace engine

// An off-screen picture of the running scene.
class ScreenshotNode : public engine::Node {
public:
    // In pixels.
    static ScreenshotNode* create(int width, int height) { return engine::make<ScreenshotNode>(width, height); }
    ScreenshotNode(int width, int height);

    // A square viewport keeps the picture's proportions and cuts off its right side.
    void captureScreenshot(bool squareViewport);
    // Upside down.
    engine::Texture* getTexture() const;
    bool saveToFile(const std::string& path);

private:
    engine::Handle<engine::RenderTarget> frameBuffer;
};
