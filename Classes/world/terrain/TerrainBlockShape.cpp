// A block's surface vertices, and the edges that follow them.

#include "world/terrain/TerrainBlock.h"

#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "engine/physics/Box2DMath.h"
#include "world/Level.h"

#include <algorithm>

namespace {

using EdgeVertex = TerrainBlock::EdgeVertex;

// Caps the theme's physicsDensity in sampleFunction, and with it the number of vertices in a
// block.
constexpr int kMostVerticesPerUnit = 64;
// The start of a race needs all its ground at once. Later blocks are laid well ahead, and can take their time.
constexpr int kComponentsBuiltAtOnce = 2;
// Counted per call of createEdgeFixtures.
constexpr int kSegmentsPerFrame = 5;
// Each edge ends a hair above the start of the next, so that nothing sliding forwards catches on a corner.
constexpr float kEdgeOverlap = 0.0005f;
constexpr float kCeilingWallHeight = 500;

// A vertex holds the top of the ground, and its depth leads back down to the base that
// appendVertex was given.
b2Vec2 bottomOf(const EdgeVertex& vertex)
{
    return {vertex.x, vertex.y - vertex.depth};
}

// Gives the number of points when none lies that far along.
int firstIndexFrom(const std::vector<b2Vec2>& points, float x)
{
    return static_cast<int>(std::ranges::find_if(points, [x](b2Vec2 p) { return p.x >= x; }) - points.begin());
}

// The height of an island's top over point i of its underside. Beyond the top's ends it is scaled by the way out.
float thicknessUnder(const std::vector<b2Vec2>& top, const std::vector<b2Vec2>& underside, int i)
{
    const b2Vec2 point = underside[i];
    // The search starts at the second point so that the one before the result exists, which needs
    // a top that is not empty.
    const auto after = std::find_if(top.begin() + 1, top.end(), [point](b2Vec2 p) { return p.x >= point.x; });
    const b2Vec2 before = *(after - 1);
    if (after == top.end()) {
        const int last = firstIndexFrom(underside, top.back().x);
        return (before.y - point.y) * (i - last) / std::max<int>(underside.size() - last, 1);
    }
    // Only the top's first point can lie beyond this one. If four underside points come before the
    // top starts, point 0 gets no thickness and point 1 a quarter of the height difference.
    if (point.x < before.x)
        return (before.y - point.y) * i / std::max(firstIndexFrom(underside, top.front().x), 1);
    // Zero avoids a division by nothing on a vertical step. With the top running from (0, 4) to
    // (2, 6), an underside point at (1, 1) gets 5 - 1 = 4.
    const float fraction = after->x > before.x ? (point.x - before.x) / (after->x - before.x) : 0;
    return glm::mix(before.y, after->y, fraction) - point.y;
}

} // namespace

// Fills in the vertices only. Their physics edges come later, through createLazyPhysics.
void TerrainBlock::createEdges(const TerrainBlockFixture* fixture, float thickness)
{
    if (fixture)
        followChain(*fixture, thickness);
    else
        sampleFunction(thickness);
}

void TerrainBlock::followChain(const TerrainBlockFixture& fixture, float thickness)
{
    const auto index = static_cast<float>(componentIndex);
    const int count = static_cast<int>(fixture.points.size());
    vertices.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Each further component shifts the chain by another (dx, dy). With start.x 10, a point at
        // 1 and dx 3, component 2 puts it at 17.
        b2Vec2 point = start + fixture.points[i] + index * b2Vec2(fixture.dx, fixture.dy);
        if (i == 0)
            point += fixture.startOffset;
        if (i == count - 1)
            point += fixture.endOffset + index * b2Vec2(fixture.enddx, fixture.enddy);
        const TerrainBlockFixture* top = fixture.islandSurface;
        // An island's chain is its underside, so the depth is what lifts each vertex to the
        // surface above it.
        appendVertex(point.x, point.y, top ? thicknessUnder(top->points, fixture.points, i) : thickness);
    }
}

void TerrainBlock::sampleFunction(float thickness)
{
    const auto density = static_cast<float>(std::clamp(theme->physicsDensity, 1, kMostVerticesPerUnit));
    const float sampleStep = 1 / density;
    // At least two vertices, since an edge needs both ends. Density 4 and width 10 give 41
    // vertices, 0.25 apart. A width that is no multiple of the step ends less than one step short.
    const int count = std::max(static_cast<int>(density * width) + 1, 2);
    vertices.reserve(count);
    for (int i = 0; i < count; ++i)
        appendVertex(start.x + i * sampleStep, groundLineAt(i * sampleStep, lap), thickness);
}

float TerrainBlock::groundLineAt(float distanceFromStart, int lapIndex) const
{
    // An Algorithm block asks the level by position along it, while the others ask their own
    // definition by distance within the block.
    const float height = definition->type == BlockType::Algorithm
                             ? level->getDefinition()->getTerrainHeight(
                                   level->getLapX(start.x + distanceFromStart, lapIndex), terrainOrigin)
                             : definition->getTerrainOffset(distanceFromStart, width, componentIndex);
    // An expression may have no value at some x.
    return start.y + (engine::isUsable(height) ? height : 0);
}

void TerrainBlock::appendVertex(float x, float base, float depth)
{
    // Distance runs on from the previous block's last vertex. If that stands at 12 and this one
    // lies 3 across and 4 up from it, this one gets 17.
    const EdgeVertex before = !vertices.empty() ? vertices.back()
                              : previous        ? previous->vertices.back()
                                                : EdgeVertex{start.x, start.y};
    const float y = base + depth;
    vertices.push_back({x, y, depth, before.distance + b2Distance({before.x, before.y}, {x, y})});
    lowestTop = std::min(lowestTop, y);
    highestTop = std::max(highestTop, y);
}

void TerrainBlock::createLazyPhysics()
{
    // Each call adds one batch and continues where the last stopped. Nothing happens once all
    // edges exist, or while there is no body.
    if (nextFixtureVertex < lastIndex() && getBody())
        createEdgeFixtures();
}

void TerrainBlock::createEdgeFixtures()
{
    // The index is zero only before the first batch, so the walls are made once.
    if (nextFixtureVertex == 0)
        createClosingWalls();
    // A later component with 12 segments takes three calls, adding 5, 5 and 2.
    const int batch = componentIndex < kComponentsBuiltAtOnce ? lastIndex() : kSegmentsPerFrame;
    const int limit = std::min(nextFixtureVertex + batch, lastIndex());
    for (; nextFixtureVertex < limit; ++nextFixtureVertex) {
        const EdgeVertex& from = vertices[nextFixtureVertex];
        const EdgeVertex& to = vertices[nextFixtureVertex + 1];
        // A ceiling gets no edge along its surface. An island gets one along its underside as
        // well.
        if (!ceiling)
            addEdge({from.x, from.y}, {to.x, to.y + kEdgeOverlap});
        if (island)
            addEdge(bottomOf(from), bottomOf(to));
    }
}

void TerrainBlock::createClosingWalls()
{
    const EdgeVertex& first = vertices.front();
    if (startCap) {
        // A cap closes the block with an upright wall. An island that continues an uncapped one is
        // instead joined to it along top and bottom.
        addEdge(bottomOf(first), wallTop(first));
    } else if (island && previous && !previous->endCap) {
        addEdge(wallTop(first), wallTop(previous->vertices.back()));
        addEdge(bottomOf(first), bottomOf(previous->vertices.back()));
    }
    if (endCap)
        addEdge(bottomOf(vertices.back()), wallTop(vertices.back()));
}

b2Vec2 TerrainBlock::wallTop(const EdgeVertex& vertex) const
{
    // A ceiling's wall carries on far above its surface, so that nothing passes over it.
    return {vertex.x, ceiling ? vertex.y + kCeilingWallHeight : vertex.y};
}

void TerrainBlock::addEdge(b2Vec2 from, b2Vec2 to)
{
    b2FixtureDef edge = PhysicsObject::fixtureDefinitionFor(PhysicsObject::Type::Terrain);
    edge.friction = friction;
    edge.density = 1;
    // Needs the body to exist, which createLazyPhysics checks before any edge is made.
    engine::addEdge(*getBody(), edge, from, to);
}
