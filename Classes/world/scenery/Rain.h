#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"

class RaceLayer;
struct LevelTheme;

// Drops around the camera. Their number, direction, size and colour ease towards those of the theme under it.
class Rain : public engine::Node {
public:
    static Rain* create(RaceLayer* layer);
    explicit Rain(RaceLayer* raceLayer);

    // By that fraction of the way.
    void blendTowards(const LevelTheme& theme, float fraction);
    int getDrawnVertexCount() const;

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    void drawDrops(const engine::Mat4& transform) const;

    RaceLayer* layer;
    Mesh drops;
    engine::Handle<engine::Texture> texture;
    engine::Vec3 cameraPosition;
    engine::Vec3 offset;
    engine::Vec3 direction;
    engine::Vec2 dropSize;
    engine::Vec4 dropColor{1, 1, 1, 1}; // premultiplied
    float intensity = 0;
};
