#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"

#include <array>

class PlayerCar;

// A strip that lies on the ground below the car, and grows wider and fainter as the car rises.
class CarShadow : public engine::Node {
public:
    using Samples = std::array<engine::Vec2, 5>;

    // The size is the length and the depth, in metres.
    CarShadow(PlayerCar* car, engine::Vec2 size);

    // A sample far below the highest takes a neighbour's place, so that no shadow hangs down a chasm.
    static void closeGaps(Samples& samples);

    float getAlpha() const { return alpha; }
    const Mesh& getStrip() const { return strip; }

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    float findGround(float x, float y, float retryEndX) const;
    void onDraw(const engine::Mat4& transform) const;

    PlayerCar* car;
    engine::Vec2 shadowSize;
    engine::Handle<engine::Texture> texture;
    Mesh strip;
    float alpha = 0;
    engine::Renderer::CustomLook uploadedStrip = 0;
    engine::Renderer::CustomLook look = 0;
};
