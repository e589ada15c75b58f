#pragma once

#include "engine/render/Texture.h"

namespace engine {

class Node;

// A texture to draw into, at first transparent. What is drawn lies upside down in it, and it outlives the target.
class RenderTarget : public Object {
public:
    // The size is in points.
    static RenderTarget* create(Size size);
    // With a depth and stencil buffer, as a camera needs (Camera::setRenderTarget).
    static RenderTarget* createWithDepth(int pixelWidth, int pixelHeight);
    RenderTarget(int pixelWidth, int pixelHeight, bool withDepth);
    ~RenderTarget() override;

    Texture* getTexture() const { return texture; }

    void clear(Color4 color = {0, 0, 0, 0});
    // Draws the node's tree now, in points from the target's lower left. Works inside and outside a frame.
    void draw(Node& node);
    // Top row first.
    Image readPixels();

    // Makes it the frame buffer that GL draws into.
    void bind();

private:
    Handle<Texture> texture;
    bool hasDepth;
    unsigned frameBuffer = 0;
    unsigned depthBuffer = 0;
    int generation = 0;
};

} // namespace engine
