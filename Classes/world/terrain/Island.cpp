/*
 * Makes a floating slab of terrain from a fixture's points: edges to collide with, and meshes for
 * its front, top, lower rim and poles. create splits the points into an underside and a top,
 * builds the body from them, and then the meshes if a look is found. Outline holds both lines
 * relative to the offset and turns them into vertices, mostly at the underside's x positions so
 * that the strips meet. draw queues the solid parts in the opaque pass and the rim in the
 * transparent one.
 */
#include "world/terrain/Island.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/physics/Box2DMath.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "world/terrain/TerrainBlock.h"

#include <algorithm>

using namespace engine;

namespace {

using Strip = std::vector<MarkedVertex>;

constexpr float kBottomGlobalZ = 9;
// Poles stand this share of the way to the slab's front or back.
constexpr float kPoleInset = 0.8f;

// The named look, or else the one with the smallest name.
const IslandDefinition* findLook(const LevelGfxDefinition& graphics, const std::string& name)
{
    // An unknown name still gets a look, and the same one on each run. The result is null when the
    // level has no looks at all.
    auto found = graphics.islands.find(name);
    if (found == graphics.islands.end())
        found = std::ranges::min_element(graphics.islands, {}, [](const auto& entry) { return entry.first; });
    return found == graphics.islands.end() ? nullptr : &found->second;
}

} // namespace

// The slab's two lines, measured from the offset, and the strips that can be made of them.
struct Island::Outline {
    std::vector<b2Vec2> underside;
    std::vector<b2Vec2> top;
    b2Vec2 offset;

    // Needs the top's points in order of rising x. Beyond the ends it returns the end point
    // itself, whose x may differ from the one asked for.
    b2Vec2 topAt(float x) const
    {
        const auto after = std::ranges::find_if(top, [x](b2Vec2 p) { return p.x >= x; });
        if (after == top.begin() || after == top.end())
            return after == top.begin() ? top.front() : top.back();
        const b2Vec2 before = *(after - 1);
        // The point before lies strictly left of x, so the divisor can't be zero. Between (0, 1)
        // and (4, 3), x = 1 gives a height of 1.5.
        return {x, glm::mix(before.y, after->y, (x - before.x) / (after->x - before.x))};
    }

    MarkedVertex vertex(b2Vec2 point, float z, Vec2 uv) const { return {{toVec2(point + offset), z, 1}, uv}; }

    // The front face, turning back into the depth at both ends.
    Strip side(const IslandDefinition& look) const
    {
        const float tile = look.sideTextureTile;
        // Shifts the texture across the turned ends, which run straight into the depth and would
        // otherwise get hardly any width of it. A tile of 0.1 and a depth of 4 give 0.8.
        const float turn = 2 * (look.zFront - look.zBack) * tile;
        Strip strip;
        const auto addPair = [&](b2Vec2 low, b2Vec2 high, float z, float shift) {
            // The picture hangs from the top edge, where v is 1: with a tile of 0.1, a side 3 high
            // reaches down to 0.7.
            strip.push_back(vertex(low, z, {tile * low.x + shift, 1 - tile * std::abs(low.y - high.y)}));
            strip.push_back(vertex(high, z, {tile * high.x + shift, 1}));
        };
        addPair(underside.front(), top.front(), look.zBack, -turn);
        for (const b2Vec2 point : underside)
            addPair(point, topAt(point.x), look.zFront, 0);
        addPair(underside.back(), top.back(), look.zBack, turn);
        return strip;
    }

    Strip surface(const IslandDefinition& look) const
    {
        Strip strip;
        // Takes the top at the underside's x positions, so these vertices coincide with the upper
        // edge of the side strip.
        for (const b2Vec2 point : underside) {
            const b2Vec2 high = topAt(point.x);
            // The offset is included, so the texture follows the world and not the slab.
            const float u = look.sideTextureTile * (high.x + offset.x);
            strip.push_back(vertex(high, look.zFront, {u, 1}));
            strip.push_back(vertex(high, look.zBack, {u, 0}));
        }
        return strip;
    }

    Strip bottom(const IslandDefinition& look, Size texture) const
    {
        // Keeps the picture's proportions on a band bottomScale high. At 256 x 128 and a scale of
        // 2, one picture covers 4 units, so u grows by 0.25 a unit.
        const float repeats = texture.height / (texture.width * look.bottomScale);
        const b2Vec2 half(0, look.bottomScale / 2);
        Strip strip;
        for (const b2Vec2 point : underside) {
            strip.push_back(vertex(point - half, look.zFront, {repeats * point.x, 0}));
            strip.push_back(vertex(point + half, look.zFront, {repeats * point.x, 1}));
        }
        return strip;
    }

    // Poles stand at points of the underside, poleOffset in from its ends. The tolerance admits
    // points that miss the limit by rounding. With points at 0 to 5, an offset of 1 and a spacing
    // of 2, poles stand at 1 and 3.
    std::vector<float> poleXs(const IslandDefinition& look) const
    {
        constexpr float kTolerance = 0.001f;
        const float from = underside.front().x + look.poleOffset - kTolerance;
        const float to = underside.back().x - look.poleOffset + kTolerance;
        std::vector<float> xs;
        for (const b2Vec2 point : underside) {
            if (point.x >= from && point.x <= to && (xs.empty() || std::abs(point.x - xs.back()) >= look.poleSpacing))
                xs.push_back(point.x);
        }
        return xs;
    }

    Strip poles(const IslandDefinition& look, const TerrainBlock& block) const
    {
        const float width = look.poleWidth;
        Strip quads;
        for (const float x : poleXs(look)) {
            const b2Vec2 head = topAt(x) - b2Vec2(0, width / 2);
            // The ground's height is asked for in world x and brought back to the slab's own
            // measure; two widths more sink the foot into the ground. Ground at 3, an offset of 5
            // and a width of 0.5 give -3.
            const float foot = block.getHeightAt(head.x + offset.x) - offset.y - 2 * width;
            const auto addPole = [&](float z) {
                // Four vertices, low and high on the left, then on the right, make one quad. The
                // texture repeats once for each pole width of height.
                for (const float u : {0.0f, 1.0f}) {
                    quads.push_back(vertex({head.x + u * width, foot}, z, {u, std::abs(head.y - foot) / width}));
                    quads.push_back(vertex({head.x + u * width, head.y}, z, {u, 0}));
                }
            };
            if (look.enableBackPoles)
                addPole(look.zBack * kPoleInset);
            if (look.enableFrontPoles)
                addPole(look.zFront * kPoleInset);
        }
        return quads;
    }
};

Island* Island::create(PhysicsSimulation* simulation, const TerrainBlock* block, const TerrainBlockFixture& fixture,
                       b2Vec2 offset)
{
    const std::vector<b2Vec2>& points = fixture.points;
    // Without a separate top, the first and last points become the top and the rest the underside,
    // so four are needed to leave two for each. Of five points, the middle three form the
    // underside.
    if (points.size() < (fixture.islandSurface ? 2 : 4)) {
        reportContentError(Utils::makeString("Island '%s' has too few points.", fixture.name.c_str()));
        return nullptr;
    }
    // Without a chain for its top, the chain's own ends span it.
    const Outline outline =
        fixture.islandSurface
            ? Outline{points, fixture.islandSurface->points, offset}
            : Outline{{points.begin() + 1, points.end() - 1}, {points.front(), points.back()}, offset};

    auto* island = make<Island>(simulation);
    island->surfaceStart = outline.top.front() + offset;
    island->surfaceEnd = outline.top.back() + offset;
    island->cave = fixture.cave;
    island->exit = fixture.exit;
    // The body comes before the look, so a slab without a look still collides, though nothing of
    // it is drawn.
    island->createOutlineBody(outline, block->getFriction());
    if (const IslandDefinition* look = findLook(*block->getGfxDefinition(), fixture.islandTheme))
        island->createMeshes(outline, *look, *block);
    else
        reportContentError(Utils::makeString("Island '%s' has no look to be drawn with.", fixture.name.c_str()));
    return island;
}

Island::Island(PhysicsSimulation* simulation) : PhysicsObject(simulation, Type::Terrain, false)
{
    addSubType(SubType::Overhead);
}

Island::~Island()
{
    destroyBody();
}

void Island::createOutlineBody(const Outline& outline, float friction)
{
    // The body stands at the offset, so the edges use the lines as they are, while the mesh
    // vertices have the offset added.
    createBody(false, outline.offset, 0, 1, false);
    b2FixtureDef edge = fixtureDefinitionFor(Type::Terrain);
    edge.friction = friction;
    for (const std::vector<b2Vec2>* line : {&outline.underside, &outline.top}) {
        for (std::size_t i = 1; i < line->size(); ++i)
            addEdge(*body, edge, (*line)[i - 1], (*line)[i]);
    }
    // Joins the two lines at both ends, which closes the shape.
    addEdge(*body, edge, outline.underside.front(), outline.top.front());
    addEdge(*body, edge, outline.underside.back(), outline.top.back());
}

void Island::createMeshes(const Outline& outline, const IslandDefinition& look, const TerrainBlock& block)
{
    const auto load = [](const std::string& file) { return loadTiledTexture(file, Wrap::Repeat, Wrap::Repeat); };
    shader = look.shader;
    side = Mesh(outline.side(look));
    sideTexture = load(look.sideTexture);
    surface = Mesh(outline.surface(look));
    surfaceTexture = load(look.surfaceTexture);
    bottomTexture = load(look.bottomTexture);
    // The band's texture coordinates depend on the picture's size. Without a picture the mesh
    // stays empty, and draw leaves that pass out.
    if (bottomTexture)
        bottom = Mesh(outline.bottom(look, bottomTexture->getContentSize()));
    poles = Mesh(outline.poles(look, block));
    // The poles are separate quads, which one strip would join together.
    poles.indexAsQuads();
    if (!poles.empty())
        poleTexture = load(look.poleTexture);
}

void Island::draw(Renderer& renderer, const Mat4& transform, DrawFlags)
{
    renderer.addCustom(Pass::Opaque3D, getGlobalZOrder(), transform, [this](const Mat4& toWorld) {
        if (!useProgram(shader, toWorld))
            return;
        poles.drawQuads(poleTexture);
        side.drawStrip(sideTexture);
        surface.drawStrip(surfaceTexture);
    });
    if (bottom.empty())
        return;
    // With the slab's own shader, which decides where its edge appears.
    renderer.addCustom(Pass::Transparent3D, kBottomGlobalZ, transform, [this](const Mat4& toWorld) {
        // The band lies in the same plane as the front face, so a depth test could hide parts of
        // it.
        glDisable(GL_DEPTH_TEST);
        if (useProgram(shader, toWorld))
            bottom.drawStrip(bottomTexture);
    });
}
