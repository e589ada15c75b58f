// A block's textures and strips, its tyre tracks and its drawing.

#include "world/terrain/TerrainBlock.h"

#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "core/AssetQuality.h"
#include "engine/render/Gl.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

using namespace engine;

namespace {

using StripVertex = TerrainBlock::StripVertex;
using Strip = std::vector<StripVertex>;

// Held as strings, since looking a program up by a literal would allocate in every frame.
const std::string kTerrainProgram = "terrain";
const std::string kSurfaceProgram = "terrain_surface";
const std::string kTyreTrackProgram = "terrain_tyre_tracks";

// The second track lies this share of the surface's depth behind the first.
constexpr float kSecondTrackShift = -0.4f;
// The ground strip leaves out vertices that lie this near the line between their neighbours (a tenth of a pixel with
// the camera at its closest) and whose light is this near that between theirs (half a step of a colour channel).
constexpr float kStraightEnough = 0.002f;
constexpr float kEvenEnough = 0.5f / 255;
// Bounds the work of finding them.
constexpr int kMostSkipped = 32;
// Blocks are drawn a little beyond the view's sides, since their strips reach into the depth.
constexpr float kViewMargin = 1.25f;

Texture* loadThemeTexture(const std::string& name, Wrap vertical)
{
    return name.empty() ? nullptr : loadTiledTexture(name + ".png", Wrap::Repeat, vertical);
}

Texture* loadTyreTrackTexture(const LevelTheme& theme)
{
    const bool shown = currentAssetQuality == 2 && theme.tyreTrackMaxAlpha > 0.01f;
    return shown ? loadTiledTexture(theme.tyreTrackTexture, Wrap::Repeat, Wrap::Repeat) : nullptr;
}

// Takes whole repeats off a texture coordinate, which would lose its precision far down the track.
float wholeRepeatsBefore(float coordinate)
{
    return std::fmod(coordinate, 1.0f) - coordinate;
}

// Channel 0 is the fraction of the packed value; the other channel is its whole part, in hundredths.
float withTyreTrack(float packed, int channel, float amount, float limit)
{
    const float whole = std::floor(packed);
    const float fraction = packed - whole;
    if (channel == 0)
        return whole + std::min(limit, fraction + amount);
    return std::floor(std::min(limit, whole / 100 + amount) * 100) + fraction;
}

} // namespace

// Works out the vertices of a block's three strips.
struct TerrainBlock::StripBuilder {
    const TerrainBlock& block;
    const LevelTheme& theme = *block.theme;
    const Vec2 groundScale = theme.textureScale;
    const float groundShift = wholeRepeatsBefore(block.vertices.front().x * groundScale.x);
    const float surfaceShift = wholeRepeatsBefore(block.vertices.front().distance * theme.surfaceTextureScale.x);
    const float bottomLight = block.island ? 0.5f : 1;

    float groundU(float x) const { return groundShift + x * groundScale.x; }

    // `shape` is the theme of the block that the vertex belongs to.
    void addGroundPair(Strip& strip, const EdgeVertex& v, const LevelTheme& shape, float light, float weight) const
    {
        const float z = shape.surfaceDepth * (2 * theme.groundDepthPercentage - 1 + shape.surfaceOffset);
        const bool reachesScreenEdge = theme.drawToEdge && !block.ceiling && !block.island;
        strip.push_back({{v.x, v.y, z, weight}, {groundU(v.x), 0, light, block.ceiling}});
        strip.push_back({{v.x, v.y - v.depth, block.island ? 0 : z, weight},
                         {groundU(v.x), v.depth * groundScale.y, bottomLight, reachesScreenEdge}});
    }

    void addSurfacePair(Strip& strip, const EdgeVertex& v, const LevelTheme& shape, float light, float weight) const
    {
        const float u = surfaceShift + v.distance * theme.surfaceTextureScale.x;
        strip.push_back({{v.x, v.y, shape.surfaceDepth * (shape.surfaceOffset - 1), weight}, {u, 0, light, 0}});
        strip.push_back({{v.x, v.y, shape.surfaceDepth * (shape.surfaceOffset + 1), weight},
                         {u, theme.surfaceTextureScale.y, light, 0}});
    }

    // Rounds an end off: from the back of the surface to a point that juts out half way down.
    void addCap(Strip& strip, const EdgeVertex& v, bool atStart) const
    {
        const float reach = std::min(theme.surfaceDepth, v.depth * 0.25f);
        const Vec2 tip(atStart ? v.x - reach : v.x + reach, v.y - v.depth * 0.5f);
        const Vec2 textureV = groundScale.y * (atStart ? Vec2(v.y, tip.y) : Vec2(1, tip.y - v.y));
        const float backZ = -theme.surfaceDepth * (theme.surfaceOffset + 0.5f);
        strip.push_back({{v.x, v.y, backZ, 1}, {groundU(v.x), textureV[0], 1, 0}});
        strip.push_back({{tip, 0, 1}, {groundU(tip.x), textureV[1], atStart ? bottomLight : 1, 0}});
    }

    using AddPair = void (StripBuilder::*)(Strip&, const EdgeVertex&, const LevelTheme&, float, float) const;

    void addOwnPairs(Strip& strip, AddPair addPair, int count) const
    {
        strip.reserve(strip.size() + 2 * count + 2);
        for (int i = 0; i < count; ++i)
            (this->*addPair)(strip, block.vertices[i], theme, block.getLightForSegment(i), 1);
    }

    // The previous block's tail in this block's look, fading in.
    void addBlendPairs(Strip& strip, AddPair addPair) const
    {
        const TerrainBlock& before = *block.previous;
        const int count = block.blendCount;
        for (int j = 0; j < count; ++j) {
            const int i = before.lastIndex() + 1 - count + j;
            const float weight = count == 1 ? 1 : static_cast<float>(j) / (count - 1);
            (this->*addPair)(strip, before.vertices[i], *before.theme, before.getLightForSegment(i), weight);
        }
    }

    // Whether the ground between two vertices looks the same without those in between: its top, its bottom and its
    // light lie on the lines between theirs.
    bool canSkipBetween(int from, int to) const
    {
        const EdgeVertex& a = block.vertices[from];
        const EdgeVertex& b = block.vertices[to];
        const float lightA = block.getLightForSegment(from);
        const float lightB = block.getLightForSegment(to);
        for (int i = from + 1; i < to; ++i) {
            const EdgeVertex& v = block.vertices[i];
            const float t = (v.x - a.x) / (b.x - a.x);
            if (!(t > 0 && t < 1) || std::abs(v.y - glm::mix(a.y, b.y, t)) > kStraightEnough ||
                std::abs(v.y - v.depth - glm::mix(a.y - a.depth, b.y - b.depth, t)) > kStraightEnough ||
                std::abs(block.getLightForSegment(i) - glm::mix(lightA, lightB, t)) > kEvenEnough)
                return false;
        }
        return true;
    }

    // Each pair of the ground strip is a sliver from the surface down past the screen's edge, and a software rasteriser
    // shades the pixels along both of its long sides twice; so where the ground is straight, its pairs are left out.
    // The last two stay, since the last one's light changes once the next block comes.
    void addGroundPairs(Strip& strip) const
    {
        const int last = block.lastIndex();
        strip.reserve(strip.size() + 2 * last + 4);
        for (int i = 0; i <= last;) {
            addGroundPair(strip, block.vertices[i], theme, block.getLightForSegment(i), 1);
            int next = i + 1;
            while (next + 1 < last && next + 1 - i <= kMostSkipped + 1 && canSkipBetween(i, next + 1))
                ++next;
            i = next;
        }
    }

    Strip ground() const
    {
        Strip strip;
        if (block.startCap)
            addCap(strip, block.vertices.front(), true);
        addGroundPairs(strip);
        if (block.endCap)
            addCap(strip, block.vertices.back(), false);
        return strip;
    }

    Strip blend() const
    {
        Strip strip;
        addBlendPairs(strip, &StripBuilder::addGroundPair);
        addGroundPair(strip, block.vertices.front(), *block.previous->theme, block.getLightForSegment(0), 1);
        return strip;
    }

    Strip surface(bool blended) const
    {
        Strip strip;
        if (blended)
            addBlendPairs(strip, &StripBuilder::addSurfacePair);
        addOwnPairs(strip, &StripBuilder::addSurfacePair, block.lastIndex() + 1);
        return strip;
    }
};

std::vector<Handle<Texture>> TerrainBlock::preloadTextures(const LevelTheme& theme)
{
    return {loadThemeTexture(theme.terrainTexture, Wrap::Repeat),
            loadThemeTexture(theme.terrainCaveTexture, Wrap::Repeat),
            loadThemeTexture(theme.terrainSurfaceTexture, Wrap::Clamp),
            loadThemeTexture(theme.terrainCliffTexture, Wrap::Clamp), loadTyreTrackTexture(theme)};
}

void TerrainBlock::createTextures(const TerrainBlockFixture* fixture)
{
    terrainTexture = loadThemeTexture(theme->terrainTexture, Wrap::Repeat);
    if (ceiling || theme->terrainSurfaceTexture.empty())
        return;
    const bool isCliff = (!island && definition->id == "bridge") || (fixture && fixture->isCliff());
    surfaceTexture = loadThemeTexture(isCliff ? theme->terrainCliffTexture : theme->terrainSurfaceTexture, Wrap::Clamp);
    tyreTrackTexture = loadTyreTrackTexture(*theme);
}

void TerrainBlock::updateVertexBuffers()
{
    if (std::exchange(buffersReady, true))
        return;
    const StripBuilder builder{*this};
    groundStrip = Mesh(builder.ground());
    if (blends && previous) {
        blendStrip = Mesh(builder.blend());
        visible.from = blendStrip.vertices<StripVertex>().front().position.x;
    }
    if (surfaceTexture) {
        const bool blended =
            !blendStrip.empty() && previous->surfaceTexture && blendsSurfaceEdges && previous->blendsSurfaceEdges;
        surfaceStrip = Mesh(builder.surface(blended), Mesh::Usage::Dynamic);
    }
    for (TerrainBlock* roof : islandBlocks)
        roof->updateVertexBuffers();
}

void TerrainBlock::uploadBuffersToGpu()
{
    for (Mesh* strip : {&groundStrip, &blendStrip, &surfaceStrip})
        strip->upload();
}

// The last vertex's slope is only known once there is a next block.
void TerrainBlock::relightLastVertex()
{
    const float light = getLightForSegment(lastIndex());
    const auto relight = [light](Mesh& strip, int first, int count) {
        if (strip.empty())
            return;
        for (StripVertex& vertex : strip.vertices<StripVertex>().subspan(first, count))
            vertex.texCoord.z = light;
        strip.upload(first, count);
    };
    relight(groundStrip, groundStrip.size() - (endCap ? 4 : 2), 1);
    relight(surfaceStrip, surfaceStrip.size() - 2, 2);
}

void TerrainBlock::addTyreTracksAt(float x, float amount, int channel, int numTracks, bool atOrAfter)
{
    if (!tyreTrackTexture)
        return;
    if (next && x > next->visible.from)
        next->addTyreTracksAt(x, amount, channel, numTracks, atOrAfter);

    const std::span<StripVertex> strip = surfaceStrip.vertices<StripVertex>();
    const auto found = std::ranges::lower_bound(strip, x, {}, [](const StripVertex& v) { return v.position.x; });
    const int pair = static_cast<int>(found - strip.begin()) / 2 - (atOrAfter ? 0 : 1);
    if (found == strip.end() || pair <= 0 || pair >= surfaceStrip.size() / 2 - 1)
        return;
    const float packed = withTyreTrack(strip[2 * pair].texCoord.w, channel, amount, theme->tyreTrackMaxAlpha);
    strip[2 * pair].texCoord.w = strip[2 * pair + 1].texCoord.w = packed;
    surfaceStrip.upload(2 * pair, 2);
    TrackedPairs& pairs = tracked[channel != 0];
    pairs = {std::min(pairs.first, pair), std::max(pairs.last, pair)};
}

void TerrainBlock::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    const Mat4 toClip = renderer.getViewProjection() * transform;
    const Vec4 left = toClip * Vec4(visible.from, start.y, 0, 1);
    const Vec4 right = toClip * Vec4(visible.to, start.y, 0, 1);
    if (left.x >= kViewMargin * left.w || right.x <= -kViewMargin * right.w)
        return;

    updateVertexBuffers();
    reportCover(renderer, transform);
    renderer.addCustom(Pass::Opaque3D, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        // Later strips cover earlier ones, but all leave their depth for what is drawn among them.
        glDepthFunc(GL_ALWAYS);
        glEnable(GL_CULL_FACE);
        onDrawTerrain(toWorld);
        onDrawSurface(toWorld);
    });
}

// The ground strip is drawn unblended over everything from the surface down past the screen's bottom edge, which the
// views behind it then need not draw. On screen its points lie where the terrain shader puts them: flat, without depth.
void TerrainBlock::reportCover(Renderer& renderer, const Mat4& transform)
{
    if (ceiling || island || !theme->drawToEdge || vertices.size() < 2)
        return;
    const Vec3 push(edgePush);
    // As the ground strip's own vertices have it.
    const float z = theme->surfaceDepth * (2 * theme->groundDepthPercentage - 1 + theme->surfaceOffset);
    const auto onScreen = [&](Vec3 point) {
        const Vec4 world = transform * Vec4(point, 1);
        const Vec4 clip = renderer.getViewProjection() * Vec4(world.x, world.y, 0, 1);
        return clip.w > 0 ? std::optional(Vec2(clip) / clip.w) : std::nullopt;
    };
    coverLine.clear();
    std::optional<Vec2> firstBottom, lastBottom;
    for (const EdgeVertex& v : vertices) {
        const std::optional<Vec2> top = onScreen({v.x, v.y, z});
        const std::optional<Vec2> bottom = onScreen(Vec3(v.x, v.y - v.depth, z) + push);
        // Facing away, a strip that turns back on itself would be culled.
        if (!top || !bottom || bottom->y > -1 || (!coverLine.empty() && top->x <= coverLine.back().x) ||
            (lastBottom && bottom->x <= lastBottom->x))
            return;
        coverLine.push_back(*top);
        firstBottom = firstBottom.value_or(*bottom);
        lastBottom = bottom;
    }
    renderer.addCover(std::max(coverLine.front().x, firstBottom->x), std::min(coverLine.back().x, lastBottom->x),
                      coverLine);
}

void TerrainBlock::onDrawTerrain(const Mat4& transform)
{
    Program* program = useProgram(kTerrainProgram, transform);
    if (!program)
        return;
    program->setUniform("u_params", edgePush);
    gl::setBlend(Blend::Off);
    groundStrip.drawStrip(terrainTexture);
    gl::setBlend(Blend::Normal);
    blendStrip.drawStrip(terrainTexture);
}

void TerrainBlock::onDrawSurface(const Mat4& transform)
{
    gl::setBlend(Blend::Normal);
    if (useProgram(kSurfaceProgram, transform))
        surfaceStrip.drawStrip(surfaceTexture);

    for (const int channel : {0, 1}) {
        const TrackedPairs& pairs = tracked[channel];
        if (Program* program = pairs.first <= pairs.last ? useProgram(kTyreTrackProgram, transform) : nullptr) {
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            program->setUniform("u_params", Vec4(0, surfaceDepth, channel * kSecondTrackShift, channel));
            // Beyond the pairs beside the tracked ones the track fades from nothing to nothing, and its shader draws
            // nothing there. A strip cut at a pair keeps its triangles' winding.
            const int first = std::max(pairs.first - 1, 0);
            const int last = std::min(pairs.last + 1, surfaceStrip.size() / 2 - 1);
            surfaceStrip.drawStrip(tyreTrackTexture, 2 * first, 2 * (last - first + 1));
        }
    }
}
