#include "world/scenery/Sky.h"

#include "engine/io/Files.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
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
// A row of a gradient is left out where the band across it is within this many steps of colour of it. The rows of a
// picture rounded to steps lie within half a step of its true gradient, so this keeps a band to each of its stops.
constexpr float kBandTolerance = 1;

// A point of a gradient from the bottom of the view (0) to its top (1), and the colour there.
struct ColourAt {
    float height;
    Vec4 colour;
};

// As the GPU samples it linearly, repeating: rows are top first, and v = 0 is the top of the first row.
Vec4 sample(const std::vector<Color4>& rows, float v)
{
    const auto count = static_cast<int>(rows.size());
    const float texel = v * static_cast<float>(count) - 0.5f;
    const int below = static_cast<int>(std::floor(texel));
    const auto row = [&](int index) {
        const Color4 c = rows[static_cast<std::size_t>((index % count + count) % count)];
        return Vec4(c.r, c.g, c.b, c.a);
    };
    return glm::mix(row(below), row(below + 1), texel - static_cast<float>(below));
}

// Where the colour runs straight from one row's centre to the next, from the bottom of the view to its top.
std::vector<ColourAt> gradientFrom(const std::vector<Color4>& rows, float bottom, float top)
{
    std::vector<ColourAt> points{{0, sample(rows, bottom)}};
    const float count = static_cast<float>(rows.size());
    if (bottom != top) {
        const float first = std::min(bottom, top) * count - 0.5f;
        const float last = std::max(bottom, top) * count - 0.5f;
        for (float texel = std::floor(first) + 1; texel < last; ++texel) {
            const float v = (texel + 0.5f) / count;
            points.push_back({(v - bottom) / (top - bottom), sample(rows, v)});
        }
    }
    points.push_back({1, sample(rows, top)});
    std::ranges::sort(points, {}, &ColourAt::height);
    return points;
}

// Fewest of the points such that those left out lie within the tolerance of the straight run between their neighbours.
std::vector<ColourAt> straightRuns(const std::vector<ColourAt>& points)
{
    const auto fits = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from + 1; k < to; ++k) {
            const float t = (points[k].height - points[from].height) / (points[to].height - points[from].height);
            const Vec4 straight = glm::mix(points[from].colour, points[to].colour, t);
            if (glm::any(glm::greaterThan(glm::abs(straight - points[k].colour), Vec4(kBandTolerance))))
                return false;
        }
        return true;
    };
    std::vector<ColourAt> kept{points.front()};
    for (std::size_t from = 0; from + 1 < points.size();) {
        std::size_t to = from + 1;
        while (to + 1 < points.size() && fits(from, to + 1))
            ++to;
        kept.push_back(points[to]);
        from = to;
    }
    return kept;
}

Color4 rounded(Vec4 colour)
{
    const Vec4 steps = glm::round(glm::clamp(colour, 0.0f, 255.0f));
    return {static_cast<std::uint8_t>(steps.r), static_cast<std::uint8_t>(steps.g), static_cast<std::uint8_t>(steps.b),
            static_cast<std::uint8_t>(steps.a)};
}

} // namespace

Sky* Sky::create(Size viewSize, Vec2 divisors)
{
    return make<Sky>(viewSize, divisors);
}

void Sky::addLayer(const std::string& texture, const LayerSettings& settings)
{
    Layer& layer = layers.emplace_back();
    layer.settings = settings;
    if (!settings.gradient) {
        layer.texture = loadTiledTexture(texture, Wrap::Repeat, Wrap::Repeat);
        layer.quad = Mesh(cornersOf(settings), Mesh::Usage::Dynamic);
        return;
    }
    const std::optional<Image> picture = texture.empty() ? std::nullopt : Image::load(files().resolve(texture));
    if (!picture || picture->width == 0 || picture->height == 0) {
        if (!texture.empty())
            files().noteMissingAsset(texture);
        return;
    }
    for (int y = 0; y < picture->height; ++y)
        layer.rows.push_back(premultiplied(picture->at(0, y)));
    layer.bands = bandsOf(layer);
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

std::vector<Quad> Sky::bandsOf(const Layer& layer) const
{
    const std::vector<PlainVertex> corners = cornersOf(layer.settings);
    const Vec3 lowerLeft = corners.front().position;
    const Vec3 upperRight = corners.back().position;
    const std::vector<ColourAt> points =
        straightRuns(gradientFrom(layer.rows, corners.front().texCoord.y, corners.back().texCoord.y));
    std::vector<Quad> bands;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const float bottom = glm::mix(lowerLeft.y, upperRight.y, points[k].height);
        const float top = glm::mix(lowerLeft.y, upperRight.y, points[k + 1].height);
        const Color4 below = rounded(points[k].colour);
        const Color4 above = rounded(points[k + 1].colour);
        bands.push_back({{{{lowerLeft.x, bottom, lowerLeft.z}, below, {}},
                          {{upperRight.x, bottom, lowerLeft.z}, below, {}},
                          {{lowerLeft.x, top, lowerLeft.z}, above, {}},
                          {{upperRight.x, top, lowerLeft.z}, above, {}}}});
    }
    return bands;
}

void Sky::updateVertices()
{
    for (Layer& layer : layers) {
        if (!layer.rows.empty()) {
            layer.bands = bandsOf(layer);
        } else if (!layer.quad.empty()) {
            std::ranges::copy(cornersOf(layer.settings), layer.quad.vertices<PlainVertex>().begin());
            layer.quad.upload();
        }
    }
}

void Sky::onScreenResize(Size size)
{
    viewSize = size;
    updateVertices();
}

void Sky::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    for (const Layer& layer : layers) {
        const Blend blend = &layer == &layers.front() ? Blend::Off : Blend::Normal;
        if (!layer.rows.empty()) {
            renderer.addQuads({.blend = blend, .pass = Pass::Flat, .globalZ = kBehindEverything}, layer.bands,
                              transform);
        } else {
            renderer.addCustom(Pass::Flat, kBehindEverything, transform,
                               [this, &layer](const Mat4& placed) { drawTiled(layer, placed); });
        }
    }
    if (layers.empty() || (layers.front().rows.empty() && !layers.front().texture))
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

void Sky::drawTiled(const Layer& layer, const Mat4& transform) const
{
    if (!useProgram(kTextureProgram, transform))
        return;
    gl::setBlend(&layer == &layers.front() ? Blend::Off : Blend::Normal);
    layer.quad.drawStrip(layer.texture);
    gl::setBlend(Blend::Normal);
}
