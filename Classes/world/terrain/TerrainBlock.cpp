// A block's making, its neighbours and what it carries.

#include "world/terrain/TerrainBlock.h"

#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "engine/scene/ParticleSystem.h"
#include "world/Level.h"
#include "world/terrain/Island.h"
#include "world/terrain/TerrainCave.h"

#include <algorithm>

using namespace engine;

namespace {

// A roof made from a chain takes the chain's own thickness, any other roof the theme's. Ground
// that is drawn to the screen's edge gets no thickness here, because its bottom vertices are
// flagged for the shader to push outwards.
float thicknessFor(const TerrainBlock::Setup& setup)
{
    if (setup.island)
        return setup.fixture ? setup.fixture->islandThickness : setup.theme->terrainHeight;
    return setup.theme->drawToEdge ? 0 : setup.theme->terrainHeight;
}

// How far the shader moves the vertices at the picture's outer edge, and the texture's v with them.
Vec4 edgePushFor(const LevelTheme& theme, bool ceiling)
{
    const Vec3 push = ceiling ? theme.ceilingOffset : theme.groundBottomOffset;
    // The fourth component keeps the texture from stretching over the pushed part: a push of (0,
    // -3, 4) is 5 long, so with a vertical texture scale of 0.5 v grows by 2.5.
    return {push, theme.textureScale.y * glm::length(push)};
}

} // namespace

TerrainBlock* TerrainBlock::create(const Setup& setup)
{
    return make<TerrainBlock>(setup);
}

// The initialisers read one another, so the order in which the header declares the members
// matters: level and theme must precede lap, physics, friction and edgePush, and ceiling must
// precede edgePush.
TerrainBlock::TerrainBlock(const Setup& setup)
    : level(setup.level), theme(setup.theme), definition(setup.definition), previous(setup.previous),
      componentIndex(setup.index), lap(level->getLap(setup.start.x)), terrainOrigin(level->getTerrainOffset()),
      start(setup.start), width(setup.fixture ? setup.size.x : setup.width), fromChain(setup.fixture != nullptr),
      island(setup.island), cave(setup.cave), ceiling(setup.ceiling),
      physics(level->getSimulation(), PhysicsObject::Type::Terrain, false),
      friction(frictionOf(*theme, level->getDefinition()->friction)),
      surfaceParticles(level->getSurfaceParticles(theme)), blendsSurfaceEdges(definition->blendSurfaceEdges),
      edgePush(edgePushFor(*theme, ceiling)), surfaceDepth(theme->surfaceDepth)
{
    if (island || (fromChain && setup.fixture->isCliff()))
        physics.addSubType(PhysicsObject::SubType::Overhead);
    physics.createBody(false, b2Vec2_zero, 0, 1, false);

    if (fromChain) {
        // With a previous block, only a roof can have a start cap, and only where the roof before
        // it ended in one. The fixture's entry flag counts just for the first in a row.
        startCap = previous ? island && previous->endCap : setup.fixture->entry;
        endCap = island && setup.fixture->exit;
    }
    // Needs startCap, so it follows the caps. The end and the visible range below need at least
    // one vertex, so they follow createEdges.
    chooseBlending();
    createTextures(setup.fixture);
    createEdges(setup.fixture, thicknessFor(setup));
    end = {start.x + width, fromChain ? start.y : vertices.back().y};
    visible = {vertices.front().x, vertices.back().x};

    scheduleUpdate();
    createLazyPhysics();
}

TerrainBlock::~TerrainBlock()
{
    physics.destroyBody();
}

void TerrainBlock::chooseBlending()
{
    // Without a previous block nothing fades in, and blends stays false.
    if (!previous)
        return;
    const bool sameTheme = previous->theme == theme;
    blends = island ? !startCap : !sameTheme && blendsSurfaceEdges && previous->blendsSurfaceEdges;
    // The blend strip counts back from the previous block's last vertex, so the count must not
    // exceed what that block has. Half of it is the limit: after a block of 12 vertices at most 6
    // are used.
    blendCount = std::min<int>(island && sameTheme ? 1 : blendCount, previous->vertices.size() / 2);
}

float TerrainBlock::frictionOf(const LevelTheme& theme, float levelFriction)
{
    // Zero or less in the theme means it gives none; a negative level value then becomes 0.
    return theme.friction > 0 ? theme.friction : std::max(levelFriction, 0.0f);
}

const LevelGfxDefinition* TerrainBlock::getGfxDefinition() const
{
    return level->getDefinition()->getGfxDefinition();
}

void TerrainBlock::update(float)
{
    createLazyPhysics();
}

void TerrainBlock::removeAllObjects()
{
    // The list is emptied before the first node leaves, so an object added meanwhile cannot
    // disturb the loop.
    for (Node* object : std::exchange(objects, {}))
        object->removeFromParent();
}

void TerrainBlock::addIsland(Island* floating)
{
    addChild(floating);
    islandObjects.push_back(floating);
    shadowRanges.push_back({floating->getSurfaceStart().x, floating->getSurfaceEnd().x});
}

void TerrainBlock::addIsland(const TerrainBlockFixture* fixture, float y, bool isCave)
{
    // The list's size is the index the new roof is about to get, so roofs continue one another by
    // index. This has to be read before the roof is appended, and is null where the previous block
    // has fewer roofs.
    TerrainBlock* previousRoof = previous ? previous->islandBlockAt(islandBlocks.size()) : nullptr;
    // The height is relative to this block's start. A roof that continues another inherits its
    // ceiling flag, whatever its own fixture says.
    TerrainBlock* roof = create({.level = level,
                                 .start = start + b2Vec2(0, y),
                                 .width = width,
                                 .previous = previousRoof,
                                 .index = componentIndex,
                                 .theme = theme,
                                 .definition = definition,
                                 .fixture = fixture,
                                 .size = fixture ? fixture->points.back() - fixture->points.front() : b2Vec2_zero,
                                 .island = true,
                                 .cave = isCave,
                                 .ceiling = previousRoof ? previousRoof->ceiling : fixture && fixture->ceiling});
    addChild(roof);
    islandBlocks.push_back(roof);
    if (isCave) {
        const std::string& texture =
            theme->terrainCaveTexture.empty() ? theme->terrainTexture : theme->terrainCaveTexture;
        TerrainCave* wall = TerrainCave::create(texture, roof, this);
        wall->setGlobalZOrder(-1);
        addChild(wall);
    }
}

bool TerrainBlock::shouldNextAddCave() const
{
    return std::ranges::any_of(islandBlocks, [](const TerrainBlock* roof) { return roof->cave && !roof->endCap; }) ||
           std::ranges::any_of(islandObjects, &Island::leavesCaveOpen);
}

void TerrainBlock::setNext(TerrainBlock* block)
{
    next = block;
    for (std::size_t i = 0; i < islandBlocks.size(); ++i)
        islandBlocks[i]->setNext(block ? block->islandBlockAt(i) : nullptr);
    // The light depends on the new neighbour, so this comes after next is set. Strips not yet
    // built are skipped and get the right light when they are filled.
    relightLastVertex();
}

void TerrainBlock::setPrevious(TerrainBlock* block)
{
    // Caps and blending stay as the constructor chose them, but a null here before the strips are
    // filled means no blend strip is built.
    previous = block;
    for (std::size_t i = 0; i < islandBlocks.size(); ++i)
        islandBlocks[i]->setPrevious(block ? block->islandBlockAt(i) : nullptr);
}
