/*
 * Declares an area that keeps its own copy of a liquid definition, with the meshes and the emitter
 * made from it in init.
 */
#pragma once

#include "content/graphics/LiquidDefinition.h"
#include "engine/scene/ParticleSystem.h"
#include "world/Mesh.h"
#include "world/areas/SensorArea.h"

// Water and the like: it slows what enters it, holds it up, and splashes.
class SensorAreaLiquid : public SensorArea {
public:
    // The type reaches the base's init, which chooses the fixture definition by it.
    SensorAreaLiquid() : SensorArea(Type::Liquid) {}

    bool init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset) override;

    void beginContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture) override;
    void endContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture) override;
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    void createMeshes(const Edges& edges);
    void createSplash();
    void splashAt(const b2Body& entering);
    bool useShader(const engine::Mat4& transform) const;

    LiquidDefinition liquid;
    // A child of this node. Null when the definition names no particles or they cannot be created.
    engine::ParticleSystem* splash = nullptr;
    float splashCooldown = 0; // seconds
    // The upright face, then the two halves of the surface on either side of z 0.
    Mesh front, nearSurface, farSurface;
    engine::Handle<engine::Texture> surfaceTexture, sideTexture;
};
