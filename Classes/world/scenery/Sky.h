#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"

// Textured layers that fill the view, centred on the node, drawn behind everything else in the view.
class Sky : public engine::Node {
public:
    struct LayerSettings {
        int z = 0;
        float scale = 1;
        float speed = 0;
        bool gradient = false; // stretched from top to bottom; otherwise tiled
        engine::Size tileSize{512, 512};
        engine::Vec2 offset;
    };

    // The camera's position is divided by the divisors before it moves a layer.
    static Sky* create(engine::Size viewSize, engine::Vec2 divisors);
    Sky(engine::Size size, engine::Vec2 cameraDivisors) : viewSize(size), divisors(cameraDivisors) {}

    void addLayer(const std::string& texture, const LayerSettings& settings);
    void setCameraPosition(engine::Vec2 value) { cameraPosition = value; }
    void updateVertices();
    virtual void onScreenResize(engine::Size size);
    // Lower left, lower right, upper left, upper right.
    std::vector<PlainVertex> cornersOf(const LayerSettings& settings) const;

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    struct Layer {
        LayerSettings settings;
        engine::Handle<engine::Texture> texture;
        Mesh quad;
    };

    void drawLayers(const engine::Mat4& transform) const;

    engine::Size viewSize;
    engine::Vec2 divisors;
    engine::Vec2 cameraPosition;
    std::vector<Layer> layers;
};
