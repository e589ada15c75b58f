/*
 * Keeps one fixed mesh of drops and lets the shader place it around the camera. update eases the
 * rain's values towards the theme of the block under the camera and moves the shared offset; draw
 * then queues as many of the vertices as the intensity calls for, and drawDrops hands the eased
 * values to the shader as uniforms.
 */
#include "world/scenery/Rain.h"

#include "content/graphics/LevelTheme.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "world/RaceLayer.h"
#include "world/terrain/LevelBlock.h"

#include <cstdlib>

using namespace engine;

namespace {

constexpr int kDropCount = 200;
constexpr int kVertexCount = 3 * kDropCount;
constexpr float kFaintestIntensity = 0.01f;
// Drops wrap around within this far of the camera, to either side.
const Vec3 kBoxSize(30, 20, 10);

float randomWithin(float reach)
{
    // Steps of a thousandth from -1 to 0.999, times the reach: a remainder of 500 gives -0.5, or
    // -15 for a reach of 30.
    return (lrand48() % 2000 / 1000.0f - 1) * reach;
}

// All three vertices of a drop lie at its centre; the shader spreads them by their fourth component.
std::vector<MarkedVertex> scatterDrops()
{
    std::vector<MarkedVertex> vertices;
    for (int i = 0; i < kDropCount; ++i) {
        const Vec3 centre{randomWithin(kBoxSize.x), randomWithin(kBoxSize.y), randomWithin(kBoxSize.z)};
        vertices.push_back({{centre, -1}, {0, 1}});
        vertices.push_back({{centre, 0}, {0.5f, 0}});
        vertices.push_back({{centre, 1}, {1, 1}});
    }
    return vertices;
}

} // namespace

Rain* Rain::create(RaceLayer* layer)
{
    return make<Rain>(layer);
}

Rain::Rain(RaceLayer* raceLayer)
    : layer(raceLayer), drops(scatterDrops()),
      texture(loadTiledTexture("textures/effects/raindrop.png", Wrap::Clamp, Wrap::Clamp))
{
    scheduleUpdate();
}

void Rain::update(float dt)
{
    // Drawing goes on during a pause, so the drops hang still in the air.
    if (layer->isRacePaused() || layer->getGameState() != GameState::Running)
        return;
    cameraPosition = {layer->getCameraCenter(), 0};
    // Where there is no block, the last values stay and the offset stops.
    if (const LevelBlock* block = layer->getLevelBlock(cameraPosition.x))
        blendTowards(*block->getTheme(), dt * layer->getTimeScale());
}

// The fraction is the scaled frame time, so it serves both as the share of the way and as the time
// step for the offset. Sixty steps of 1/60 cover about 63% of the way. The mix isn't clamped, so a
// fraction above 1 overshoots.
void Rain::blendTowards(const LevelTheme& theme, float fraction)
{
    const ColorF& tint = theme.rainDropColor;
    intensity = glm::mix(intensity, theme.rainDensity, fraction);
    direction = glm::mix(direction, theme.rainVel, fraction);
    dropSize = glm::mix(dropSize, theme.rainDropSize, fraction);
    // Colour times alpha: a pure red with alpha 0.5 becomes (0.5, 0, 0, 0.5).
    dropColor = glm::mix(dropColor, Vec4(tint.r, tint.g, tint.b, 1) * tint.a, fraction);
    offset += fraction * direction;
}

int Rain::getDrawnVertexCount() const
{
    // An intensity of 0.5 draws 300 vertices, or 100 drops; above 1 it stays at the full 600.
    return intensity > kFaintestIntensity ? static_cast<int>(std::min(intensity, 1.0f) * kVertexCount) : 0;
}

void Rain::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    if (getDrawnVertexCount() > 0)
        renderer.addCustom(Pass::Transparent3D, getGlobalZOrder(), transform,
                           [this](const Mat4& toWorld) { drawDrops(toWorld); });
}

void Rain::drawDrops(const Mat4& transform) const
{
    Program* program = useProgram("rain", transform);
    if (!program)
        return;
    program->setUniform("u_camPos", cameraPosition);
    program->setUniform("u_offset", offset);
    program->setUniform("u_size", kBoxSize);
    program->setUniform("u_dir", normalized(direction));
    program->setUniform("u_dropSize", dropSize);
    program->setUniform("u_color", dropColor);
    drops.drawTriangles(texture, getDrawnVertexCount());
}
