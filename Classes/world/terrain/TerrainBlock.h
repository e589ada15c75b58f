#pragma once

#include "world/Mesh.h"
#include "world/physics/PhysicsObject.h"
#include "world/terrain/LevelBlock.h"

#include <array>
#include <limits>
#include <vector>

class BlockDefinition;
class Island;
class Level;
struct TerrainBlockFixture;

namespace engine {
class ParticleSystem;
}

// One stretch of ground: a line of surface vertices, a static body whose edges follow it, and the strips that draw the
// ground, its surface and the tyre tracks. Its shape comes from the level's height function, from the block kind's
// own expression, or from a chain of the terrain scene. A cave roof is a block too, an "island" child of its ground.
//
// The definitions are split by topic: TerrainBlockShape.cpp, TerrainBlockQueries.cpp and TerrainBlockDrawing.cpp.
class TerrainBlock : public LevelBlock {
public:
    struct Setup {
        Level* level = nullptr;
        b2Vec2 start{0, 0};
        float width = 0;
        TerrainBlock* previous = nullptr;
        int index = 0; // of the component in the level's sequence
        const LevelTheme* theme = nullptr;
        BlockDefinition* definition = nullptr;
        const TerrainBlockFixture* fixture = nullptr; // null samples a function
        b2Vec2 size{0, 0};                            // with a fixture: the width and height change of its body
        bool island = false;
        bool cave = false;
        bool ceiling = false;
    };
    struct EdgeVertex {
        float x = 0;
        float y = 0;
        float depth = 0;    // of the ground below y
        float distance = 0; // along the surface, from the start of the track
    };
    // Position: x, y, z and the blend weight. Texture data: u, v, light and the edge flag or the packed tyre tracks.
    using StripVertex = MeshVertex<engine::Vec4, engine::Vec4>;

    static TerrainBlock* create(const Setup& setup);
    explicit TerrainBlock(const Setup& setup);
    ~TerrainBlock() override;

    // The friction of ground in that theme: its own, or the level's when it gives none.
    static float frictionOf(const LevelTheme& theme, float levelFriction);
    // Reads a theme's pictures now, so that no frame of the race has to. They stay while the result is held.
    static std::vector<engine::Handle<engine::Texture>> preloadTextures(const LevelTheme& theme);

    b2Vec2 getStartPos() const override { return start; }
    b2Vec2 getEndPos() const override { return end; }
    float getWidth() const override { return width; }
    const LevelTheme* getTheme() const override { return theme; }
    const LevelGfxDefinition* getGfxDefinition() const override;
    float getFriction() const { return friction; }
    b2Body* getBody() const { return physics.getBody(); }
    const std::vector<EdgeVertex>& getVertices() const { return vertices; }
    float getLowestTop() const { return lowestTop; }
    bool hasStartCap() const { return startCap; }
    bool hasEndCap() const { return endCap; }
    // What wheels throw up from this theme's ground, or null. Particles are only added by hand.
    engine::ParticleSystem* getSurfaceParticles() const { return surfaceParticles; }

    // Also answers over the neighbours, and beyond them with the nearest end.
    float getHeightAt(float x) const override;
    float getHeightAt(float x, float /*z*/) const override { return getHeightAt(x); }
    // False outside this block. A sampled block answers without its thickness.
    bool getHeightInsideAt(float& out, float x) const;
    engine::Vec2 getNormalAt(float x) const override;
    float getAngleAt(float x) const override;
    engine::Vec2 getNormalForSegment(int i) const;
    float getLightForSegment(int i) const;
    float getLightAt(float x) const;

    void addObject(engine::Node* node) override { objects.emplace_back(node); }
    void removeAllObjects();
    // Makes it a child, and shades the ground under it.
    void addIsland(Island* floating);
    // A roof at that height over this block; with a back wall when it is a cave.
    void addIsland(const TerrainBlockFixture* fixture, float y, bool isCave);
    bool shouldNextAddCave() const;
    void setNext(TerrainBlock* block);
    void setPrevious(TerrainBlock* block);

    // Fills the strips, once.
    void updateVertexBuffers();
    void uploadBuffersToGpu();
    const Mesh& getGroundStrip() const { return groundStrip; }
    const Mesh& getBlendStrip() const { return blendStrip; }
    const Mesh& getSurfaceStrip() const { return surfaceStrip; }
    // Darkens one of the two tracks at the surface vertex at or after x, or else at the one before.
    void addTyreTracksAt(float x, float amount, int channel, int numTracks, bool atOrAfter);

    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, engine::DrawFlags flags) override;

private:
    struct Range {
        float from;
        float to;
    };
    struct StripBuilder;

    void chooseBlending();
    void createEdges(const TerrainBlockFixture* fixture, float thickness);
    void followChain(const TerrainBlockFixture& fixture, float thickness);
    void sampleFunction(float thickness);
    float groundLineAt(float distanceFromStart, int lapIndex) const;
    void appendVertex(float x, float base, float depth);
    void createLazyPhysics();
    void createEdgeFixtures();
    void createClosingWalls();
    void addEdge(b2Vec2 from, b2Vec2 to);
    b2Vec2 wallTop(const EdgeVertex& vertex) const;

    int lastIndex() const { return static_cast<int>(vertices.size()) - 1; }
    std::pair<EdgeVertex, EdgeVertex> neighboursOf(int i) const;
    bool isUnlit() const;
    float lightFor(engine::Vec2 normal) const;
    TerrainBlock* islandBlockAt(std::size_t i) const { return i < islandBlocks.size() ? islandBlocks[i] : nullptr; }

    void createTextures(const TerrainBlockFixture* fixture);
    void relightLastVertex();
    void reportCover(engine::Renderer& renderer, const engine::Mat4& transform);
    void onDrawTerrain(const engine::Mat4& transform);
    void onDrawSurface(const engine::Mat4& transform);

    Level* level;
    const LevelTheme* theme;
    BlockDefinition* definition;
    engine::Weak<TerrainBlock> previous;
    engine::Weak<TerrainBlock> next;
    int componentIndex;
    int lap;
    engine::Vec2 terrainOrigin;
    b2Vec2 start;
    b2Vec2 end;
    float width;
    bool fromChain;
    bool island;
    bool cave;
    bool ceiling;
    bool startCap = false;
    bool endCap = false;

    std::vector<EdgeVertex> vertices;
    std::vector<engine::Vec2> coverLine; // the surface on screen in the frame being drawn
    float lowestTop = 1000;
    float highestTop = -1000;
    PhysicsObject physics;
    float friction;
    int nextFixtureVertex = 0;

    std::vector<engine::Handle<engine::Node>> objects;
    std::vector<TerrainBlock*> islandBlocks;
    std::vector<Island*> islandObjects;
    std::vector<Range> shadowRanges;
    engine::Handle<engine::ParticleSystem> surfaceParticles;

    // Copied, since a block may still be drawn when its level and that level's definitions have gone.
    bool blendsSurfaceEdges;
    engine::Vec4 edgePush;
    float surfaceDepth;

    bool blends = false;
    int blendCount = 10; // how many vertices of the previous block this one's look fades in over
    bool buffersReady = false;
    // For each tyre channel, the first and last pair of the surface strip that hold its tracks; none when first > last.
    struct TrackedPairs {
        int first = std::numeric_limits<int>::max();
        int last = -1;
    };
    std::array<TrackedPairs, 2> tracked;
    Range visible{0, 0};
    Mesh groundStrip;
    Mesh blendStrip;
    Mesh surfaceStrip;
    engine::Handle<engine::Texture> terrainTexture;
    engine::Handle<engine::Texture> surfaceTexture;
    engine::Handle<engine::Texture> tyreTrackTexture;
};
