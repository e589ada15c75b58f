#pragma once

#include "engine/scene/Node.h"
#include "world/Mesh.h"

class TerrainBlock;

// The back wall of a cave, from its roof down to the lowest point of its ground.
class TerrainCave : public engine::Node {
public:
    // The texture is named without its ending.
    static TerrainCave* create(const std::string& texture, const TerrainBlock* roof, const TerrainBlock* ground);
    TerrainCave(const std::string& textureName, const TerrainBlock& roof, const TerrainBlock& ground);

    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    engine::Handle<engine::Texture> texture;
    Mesh wall;
};
