#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node of the screen's size, placed by its lower left corner.
class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
};

// A layer filled with its colour and opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 fill) { return make<ColorLayer>(fill); }
    explicit ColorLayer(Color4 fill = {});

    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;
};

} // namespace engine
