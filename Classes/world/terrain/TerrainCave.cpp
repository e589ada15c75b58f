/*
 * Builds a textured triangle strip for the back of a cave, then submits it to the renderer on each
 * draw. The constructor reads the edges of both blocks and keeps neither, so the mesh does not
 * follow later changes to them. Drawing needs only the finished mesh and the texture.
 */
#include "world/terrain/TerrainCave.h"

#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/terrain/TerrainBlock.h"

using namespace engine;

namespace {

constexpr float kWallZ = -1;
constexpr float kRepeatsPerUnit = 0.1f;
// The wall stands behind the road, so it must reach past roof and floor to meet them from every angle.
constexpr float kOverlap = 1.5f;

MarkedVertex wallVertex(float x, float y)
{
    return {{x, y, kWallZ, 1}, kRepeatsPerUnit * Vec2(x, y)};
}

} // namespace

TerrainCave* TerrainCave::create(const std::string& texture, const TerrainBlock* roof, const TerrainBlock* ground)
{
    return make<TerrainCave>(texture, *roof, *ground);
}

TerrainCave::TerrainCave(const std::string& textureName, const TerrainBlock& roof, const TerrainBlock& ground)
    : texture(loadTiledTexture(textureName + ".png", Wrap::Repeat, Wrap::Repeat))
{
    const float x0 = ground.getVertices().front().x;
    const float x1 = ground.getVertices().back().x;
    const TerrainBlock::EdgeVertex& roofStart = roof.getVertices().front();
    const TerrainBlock::EdgeVertex& roofEnd = roof.getVertices().back();
    // About one column to the unit: a ground 10.4 wide gets 11. Two is the least, as the mix below
    // divides by columns - 1.
    const int columns = std::max(2, static_cast<int>(std::ceil(x1 - x0)));

    std::vector<MarkedVertex> strip;
    for (int i = 0; i < columns; ++i) {
        float x = glm::mix(x0, x1, static_cast<float>(i) / (columns - 1));
        // Columns beyond a capped end of the roof are pulled back to that end, where they collapse
        // into triangles without area.
        x = roof.hasStartCap() ? std::max(x, roofStart.x) : x;
        x = roof.hasEndCap() ? std::min(x, roofEnd.x) : x;
        float top = i <= columns / 2 ? roofStart.y : roofEnd.y;
        roof.getHeightInsideAt(top, x);
        strip.push_back(wallVertex(x, top + kOverlap));
        strip.push_back(wallVertex(x, ground.getLowestTop() - kOverlap));
    }
    wall = Mesh(strip);
}

void TerrainCave::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    renderer.addCustom(Pass::Flat, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        gl::setBlend(Blend::Off);
        if (useProgram(kTextureProgram, toWorld))
            wall.drawStrip(texture);
    });
}
