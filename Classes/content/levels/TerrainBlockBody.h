#pragma once

// The records of a level's terrain scene. Lengths are world units, measured from the block's start.

#include "engine/physics/RubeJson.h"

#include <string>
#include <vector>

// A chain: a stretch of ground, an island's underside or an island's top.
struct TerrainBlockFixture {
    std::string name;
    b2Vec2 firstPoint{0, 0};    // as listed in the file
    std::vector<b2Vec2> points; // sorted by x, unless it is an island
    bool entry = false;         // a wall closes its start
    bool exit = false;          // a wall closes its end
    bool coins = true;
    // For each component index, every point moves by d and the last one by endd more: later copies are harder.
    float dx = 0;
    float dy = 0;
    float enddx = 0;
    float enddy = 0;
    std::optional<b2Vec2> loopCenter;
    bool cave = false;
    bool ceiling = false;
    bool island = false;
    float islandThickness = 1;
    const TerrainBlockFixture* islandSurface = nullptr;
    std::string islandSurfaceName;
    std::string islandTheme;
    std::string texture;
    bool interpolateEdges = false;
    bool splineInterpolation = false;
    b2Vec2 startOffset{0, 0};
    b2Vec2 endOffset{0, 0};

    bool isCliff() const { return texture == "cliff"; }
};

struct AreaFixture {
    std::string sensorType;
    std::string sensorId;
    std::string sensorTarget;
    float density = 0;
    float friction = 0;
    std::vector<b2Vec2> vertices; // sorted by y, lowest first
    float enddx = 0;
};

struct ScriptReference {
    std::string name;
    std::string script;
    std::string params;
    b2Vec2 position{0, 0};
    int zOrder = 0;
    bool useGameContentNode = false;
};

struct SecretFixture {
    std::vector<b2Vec2> vertices;
};

struct ObjectMetadata {
    std::string name;
    float rangeStart = 0;
    float rangeEnd = 0;
};

// One hand-made kind of block. Its island chains point into its surface chains, so it stays where it was made.
struct TerrainBlockBody {
    TerrainBlockBody() = default;
    TerrainBlockBody(const TerrainBlockBody&) = delete;

    bool hasCave = false;
    bool hasIslands = false;
    bool hasEntry = false;
    bool hasExit = false;
    std::string name;
    std::vector<TerrainBlockFixture> groundChains; // by their first point's x
    std::vector<TerrainBlockFixture> islandChains;
    std::vector<TerrainBlockFixture> surfaceChains;
    std::vector<ScriptReference> scriptReferences;
    std::vector<SecretFixture> secretFixtures;
    std::vector<AreaFixture> areas;
    float width = 0;
    float heightChange = 0;
    float extraWidth = 0; // for each component index
    float extraHeight = 0;
    bool noProps = false;
    float rangeStart = -1;
    float rangeEnd = -1;
    int maxCount = -1;
    b2Vec2 position{0, 0}; // in the editor; it only sorts
    int row = 0;
    int type = 0;
    std::vector<b2Vec2> coinSpawns;
    std::vector<engine::rube::Image> images;
};

inline bool VertexSortPredicate(b2Vec2 a, b2Vec2 b)
{
    return a.x < b.x;
}

inline bool BodySortPredicate(const TerrainBlockBody* a, const TerrainBlockBody* b)
{
    return a->row != b->row ? a->row < b->row : a->position.x < b->position.x;
}
