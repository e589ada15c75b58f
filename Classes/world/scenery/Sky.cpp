#include "world/scenery/Sky.h"

#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

// A gradient's outermost rows are never sampled, since repeating would blend its top with its bottom.
constexpr float kGradientMargin = 0.05f;
constexpr float kGradientBaseHeight = 300;
constexpr float kTileShrink = 1.5f;
// The global z order that is drawn before all others.
constexpr float kBehindEverything = -std::numeric_limits<float>::infinity();
// In clip space, far below a pixel: a quad the size of the view reaches its edges only give or take rounding.
constexpr float kEdgeSlack = 1e-4f;

} // namespace

Sky* Sky::create(Size viewSize, Vec2 divisors)
{
    return make<Sky>(viewSize, divisors);
}

void Sky::addLayer(const std::string& texture, const LayerSettings& settings)
{
    layers.push_back({settings, loadTiledTexture(texture, Wrap::Repeat, Wrap::Repeat),
                      Mesh(cornersOf(settings), Mesh::Usage::Dynamic)});
}

std::vector<PlainVertex> Sky::cornersOf(const LayerSettings& settings) const
{
    const Vec2 half = viewSize.center();
    const float shift = settings.speed * cameraPosition.x / divisors.x;
    Vec2 lowerLeft = settings.offset + Vec2(shift, 0);
    Vec2 upperRight = lowerLeft + kTileShrink * viewSize.toVec() / settings.tileSize.toVec();
    if (settings.gradient) {
        const Vec2 centre(0.5f + shift, 1 - settings.speed * (cameraPosition.y + kGradientBaseHeight) / divisors.y);
        const Vec2 reach = settings.scale * half;
        const auto inside = [](float v) { return std::clamp(v, kGradientMargin, 1 - kGradientMargin); };
        lowerLeft = {centre.x - reach.x, inside(centre.y + reach.y)};
        upperRight = {centre.x + reach.x, inside(centre.y - reach.y)};
    }
    return {{{-half.x, -half.y, settings.z}, lowerLeft},
            {{half.x, -half.y, settings.z}, {upperRight.x, lowerLeft.y}},
            {{-half.x, half.y, settings.z}, {lowerLeft.x, upperRight.y}},
            {{half.x, half.y, settings.z}, upperRight}};
}

void Sky::updateVertices()
{
    for (Layer& layer : layers) {
        std::ranges::copy(cornersOf(layer.settings), layer.quad.vertices<PlainVertex>().begin());
        layer.quad.upload();
    }
}

void Sky::onScreenResize(Size size)
{
    viewSize = size;
    updateVertices();
}

void Sky::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    renderer.addCustom(Pass::Flat, kBehindEverything, transform, [this](const Mat4& placed) { drawLayers(placed); });
    if (layers.empty() || !layers.front().texture)
        return;
    // The first layer is drawn unblended, so where it reaches the view shows nothing behind it.
    const Vec2 half = viewSize.center();
    Vec2 lowest(std::numeric_limits<float>::max());
    Vec2 highest(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : {-half, Vec2(half.x, -half.y), Vec2(-half.x, half.y), half}) {
        const Vec4 clip = renderer.getViewProjection() * transform * Vec4(corner, layers.front().settings.z, 1);
        lowest = glm::min(lowest, Vec2(clip) / clip.w);
        highest = glm::max(highest, Vec2(clip) / clip.w);
    }
    if (lowest.y <= -1 + kEdgeSlack)
        renderer.addCover(lowest.x, highest.x, highest.y);
}

void Sky::drawLayers(const Mat4& transform) const
{
    if (!useProgram(kTextureProgram, transform))
        return;
    for (const Layer& layer : layers) {
        gl::setBlend(&layer == &layers.front() ? Blend::Off : Blend::Normal);
        layer.quad.drawStrip(layer.texture);
    }
    gl::setBlend(Blend::Normal);
}
