#pragma once

#include "content/graphics/WallDefinition.h"
#include "world/Mesh.h"
#include "world/areas/SensorArea.h"

// A textured face, behind the car or in front of it, that may fade while the car touches it.
class SensorAreaWall : public SensorArea {
public:
    bool init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset) override;
    int getAreaZOrder() const override { return wall.zOrder; }
    float getAlpha() const { return alpha; }

    void beginContact(PhysicsObject*, b2Fixture*, b2Fixture*) override { touching = true; }
    void endContact(PhysicsObject*, b2Fixture*, b2Fixture*) override { touching = false; }
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    void createFace(const Edges& edges);
    void createBorders(const Edges& edges);

    WallDefinition wall;
    bool touching = false;
    float alpha = 1;
    Mesh face, borders;
    engine::Handle<engine::Texture> sideTexture, edgeTexture;
};
