#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"
#include "world/physics/PhysicsObject.h"

class TerrainBlock;
struct IslandDefinition;
struct TerrainBlockFixture;

// A floating slab of ground, closed all round, optionally on poles.
class Island : public engine::Node, public PhysicsObject {
public:
    // Null when the chain has too few points for an outline. Without any island look in the level's graphics it is
    // solid but not drawn.
    static Island* create(PhysicsSimulation* simulation, const TerrainBlock* block, const TerrainBlockFixture& fixture,
                          b2Vec2 offset);
    explicit Island(PhysicsSimulation* simulation);
    ~Island() override;

    // In the world.
    b2Vec2 getSurfaceStart() const { return surfaceStart; }
    b2Vec2 getSurfaceEnd() const { return surfaceEnd; }
    // The block after it needs a roof too.
    bool leavesCaveOpen() const { return cave && !exit; }

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    struct Outline;

    void createOutlineBody(const Outline& outline, float friction);
    void createMeshes(const Outline& outline, const IslandDefinition& look, const TerrainBlock& block);

    b2Vec2 surfaceStart{0, 0};
    b2Vec2 surfaceEnd{0, 0};
    bool cave = false;
    bool exit = false;
    std::string shader;
    Mesh side, surface, bottom, poles;
    engine::Handle<engine::Texture> sideTexture, surfaceTexture, bottomTexture, poleTexture;
};
