/*
 * Builds one terrain block from the JSON of a body. readTerrainBody reads the body's own
 * properties, then passes each fixture to a BodyReader, which files it by name and sensor flag
 * into one of the body's lists and tracks how far the ground reaches. Only when all fixtures are
 * in are islands linked to their surfaces and the ground chains sorted, because both depend on
 * complete lists. A bad fixture is reported and left out, whereas a body without usable ground is
 * reported and gives null.
 */
#include "world/terrain/TerrainBodyReader.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "world/physics/BodyPose.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace engine::rube;

namespace {

// Bounds the number of points that smoothing can make of a chain.
constexpr float kLongestChain = 10000;

void reportSkipped(const char* what, const std::string& name, const char* reason)
{
    reportContentError(Utils::makeString("Terrain %s '%s' is left out: %s.", what, name.c_str(), reason));
}

// Box2D leaves a vector of almost no length as it is, so coinciding points give a result near zero
// and not a NaN.
b2Vec2 withLength(b2Vec2 direction, float length)
{
    direction.Normalize();
    return length * direction;
}

// De Casteljau's construction of a cubic curve from a to d, with b and c as its handles. The
// middle point serves both halves.
b2Vec2 bezierPoint(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d, float t)
{
    const b2Vec2 middle = getPt(b, c, t);
    return getPt(getPt(getPt(a, b, t), middle, t), getPt(middle, getPt(c, d, t), t), t);
}

// An empty line or a single point has length 0.
float lengthOf(const std::vector<b2Vec2>& line)
{
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += b2Distance(line[i - 1], line[i]);
    return length;
}

// Leaves points and firstPoint for parseFixture to fill. The initialisers must keep the order in
// which TerrainBlockFixture declares its members, or this does not compile.
TerrainBlockFixture readChainProperties(const Json& value)
{
    const CustomProperties properties(value);
    return {.name = text(value, "name"),
            .entry = properties.getBool("entry"),
            .exit = properties.getBool("exit"),
            .coins = properties.getBool("coins", true),
            .dx = properties.getFloat("dx"),
            .dy = properties.getFloat("dy"),
            .enddx = properties.getFloat("enddx"),
            .enddy = properties.getFloat("enddy"),
            .loopCenter = properties.getVector("loopCenter"),
            .cave = properties.getBool("cave"),
            .ceiling = properties.getBool("ceiling"),
            .island = properties.getBool("island"),
            .islandThickness = properties.getFloat("islandThickness", 1),
            .islandSurfaceName = properties.getString("islandSurface"),
            .islandTheme = properties.getString("islandTheme"),
            .texture = properties.getString("texture"),
            .interpolateEdges = properties.getBool("interpolateEdges"),
            .splineInterpolation = properties.getBool("splineInterpolation"),
            .startOffset = properties.getVector("startoffset").value_or(b2Vec2_zero),
            .endOffset = properties.getVector("endoffset").value_or(b2Vec2_zero)};
}

// One body while its fixtures are being read.
struct BodyReader {
    TerrainBlockBody& body;
    // Starting values for a minimum and a maximum. If no chain replaces them the width comes out
    // as -110000, which readTerrainBody refuses.
    b2Vec2 leftmost{100000, 100000};
    b2Vec2 rightmost{-10000, -10000};

    void read(const Json& fixture)
    {
        const std::string name = text(fixture, "name");
        // Tested before anything else, so that the parsers below work on usable numbers only.
        if (!hasUsableNumbers(fixture))
            reportSkipped("fixture", name, "a number is out of range");
        else if (name == "coinSpawn")
            parseCoinSpawn(fixture);
        else if (flag(fixture, "sensor"))
            parseArea(fixture);
        else if (name.starts_with("s_"))
            parseScriptReference(fixture);
        else if (name == "secret")
            parseSecret(fixture);
        else if (name != "pit")
            parseFixture(fixture);
    }

    void parseCoinSpawn(const Json& value)
    {
        // A fixture without a circle centre adds nothing and is not reported.
        if (const Json& circle = member(value, "circle"); circle.contains("center"))
            body.coinSpawns.push_back(point(circle, "center"));
    }

    void parseArea(const Json& value)
    {
        const CustomProperties properties(value);
        body.areas.push_back({.sensorType = properties.getString("sensorType"),
                              .sensorId = properties.getString("sensorId"),
                              .sensorTarget = properties.getString("sensorTarget"),
                              .density = number(value, "density"),
                              .friction = number(value, "friction"),
                              .vertices = points(member(value, "polygon"), "vertices"),
                              .enddx = properties.getFloat("enddx")});
        // Puts the lowest vertex first. The list then no longer follows the polygon's outline.
        std::ranges::stable_sort(body.areas.back().vertices, {}, &b2Vec2::y);
    }

    void parseScriptReference(const Json& value)
    {
        const Json& circle = member(value, "circle");
        if (!circle.contains("center"))
            return;
        const CustomProperties properties(value);
        body.scriptReferences.push_back({.name = text(value, "name"),
                                         .script = properties.getString("script"),
                                         .params = properties.getString("params"),
                                         .position = point(circle, "center"),
                                         .zOrder = properties.getInt("zOrder"),
                                         .useGameContentNode = properties.getBool("useGameContentNode")});
    }

    void parseSecret(const Json& value)
    {
        body.secretFixtures.push_back({points(member(value, "polygon"), "vertices")});
    }

    void parseFixture(const Json& value)
    {
        TerrainBlockFixture chain = readChainProperties(value);
        const std::vector<b2Vec2> listed = points(member(value, "chain"), "vertices");
        // The length is checked before smoothing, which makes about two points per unit with a
        // spline. The longest chain allowed thus gives some 20000. Two points are the least that
        // form an edge, and the code below relies on there being a first one.
        if (listed.size() < 2 || lengthOf(listed) > kLongestChain)
            return reportSkipped("fixture", chain.name, "it is not a chain of usable length");

        // The spline wins when both flags are set.
        chain.points = chain.splineInterpolation ? splineThrough(listed)
                       : chain.interpolateEdges  ? subdivided(listed)
                                                 : listed;
        // Taken before the sort below, so it is the first point as listed in the file.
        // readTerrainBody orders the ground chains by it.
        chain.firstPoint = chain.points.front();
        // Keeps the largest shift found in any chain. TerrainBlock::followChain multiplies these
        // shifts by the component's index.
        body.extraWidth = std::max({body.extraWidth, chain.dx, chain.enddx});
        body.extraHeight = std::max({body.extraHeight, chain.dy, chain.enddy});
        // An island's underside keeps its listed order and adds nothing to the body's width.
        if (!chain.island) {
            std::ranges::stable_sort(chain.points, VertexSortPredicate);
            leftmost = std::min(leftmost, chain.points.front(), VertexSortPredicate);
            rightmost = std::max(rightmost, chain.points.back(), VertexSortPredicate);
        }
        // The name comes before the flag, so a "surface_" chain marked as an island is still filed
        // as a surface.
        auto& chains = chain.name.starts_with("surface_") ? body.surfaceChains
                       : chain.island                     ? body.islandChains
                                                          : body.groundChains;
        // This may move the chains already in the list, so no pointer to one may be kept until all
        // fixtures are read.
        chains.push_back(std::move(chain));
    }
};

void readBodyProperties(const Json& value, TerrainBlockBody& body)
{
    const CustomProperties properties(value);
    body.name = text(value, "name");
    body.position = point(value, "position");
    body.row = properties.getInt("row");
    body.type = properties.getInt("type");
    body.noProps = properties.getBool("noProps");
    // For both ends of the range and for maxCount, -1 stands for a value that the file does not
    // give.
    body.rangeStart = static_cast<float>(properties.getInt("rangeStart", -1));
    body.rangeEnd = static_cast<float>(properties.getInt("rangeEnd", -1));
    body.maxCount = properties.getInt("maxCount", -1);
}

// Stores pointers into surfaceChains, so that list must not grow or be reordered afterwards. The
// body's flags are set if any one of its islands has them.
void linkIslands(TerrainBlockBody& body)
{
    for (TerrainBlockFixture& island : body.islandChains) {
        const auto surface =
            std::ranges::find(body.surfaceChains, island.islandSurfaceName, &TerrainBlockFixture::name);
        // With no surface of that name the pointer is null, and followChain then uses the block's
        // plain thickness.
        island.islandSurface = surface == body.surfaceChains.end() ? nullptr : &*surface;
        body.hasIslands = true;
        body.hasCave |= island.cave;
        body.hasEntry |= island.entry;
        body.hasExit |= island.exit;
    }
}

} // namespace

// The curve passes through every given point, with a cubic piece between each pair. The list must
// not be empty.
std::vector<b2Vec2> splineThrough(const std::vector<b2Vec2>& points)
{
    constexpr float kHandleShare = 0.3f;
    std::vector<b2Vec2> curve{points.front()};
    b2Vec2 previousControl(-1, 0);
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        const b2Vec2 from = points[j];
        const b2Vec2 to = points[j + 1];
        const float length = b2Distance(from, to);
        // This handle lies on the line from the last piece's second handle through the shared
        // point, so the two pieces meet without a corner.
        const b2Vec2 control1 = from + withLength(from - previousControl, kHandleShare * length);
        // The last piece has no point beyond it to aim at, so its handle sits on the straight
        // line, 70 percent of the way along.
        const b2Vec2 control2 = j + 2 == points.size()
                                    ? getPt(from, to, 1 - kHandleShare)
                                    : to - withLength(points[j + 2] - control1, kHandleShare * length);
        // Two steps per unit, and at least one so that the end point is never lost. A length of
        // 3.4 gives 6 steps, and 0.3 gives 1.
        const int steps = std::max(static_cast<int>(2 * length), 1);
        // Starts at 1 because the piece's first point is already in the curve.
        for (int k = 1; k <= steps; ++k)
            curve.push_back(bezierPoint(from, control1, control2, to, static_cast<float>(k) / steps));
        previousControl = control2;
    }
    return curve;
}

// Keeps every corner and adds points on the straight lines between them, so that no piece is 2
// units or longer. The list must not be empty.
std::vector<b2Vec2> subdivided(const std::vector<b2Vec2>& points)
{
    std::vector<b2Vec2> line{points.front()};
    for (std::size_t j = 1; j < points.size(); ++j) {
        // A length of 7 gives 3 extra points, at a quarter, a half and three quarters, and so four
        // pieces of 1.75. Below a length of 2 nothing is added.
        const int extra = static_cast<int>(0.5f * b2Distance(points[j - 1], points[j]));
        for (int k = 1; k <= extra; ++k)
            line.push_back(getPt(points[j - 1], points[j], static_cast<float>(k) / (extra + 1)));
        line.push_back(points[j]);
    }
    return line;
}

std::unique_ptr<TerrainBlockBody> readTerrainBody(const Json& value)
{
    auto body = std::make_unique<TerrainBlockBody>();
    readBodyProperties(value, *body);
    BodyReader reader{*body};
    for (const Json& fixture : list(value, "fixture"))
        reader.read(fixture);

    body->width = reader.rightmost.x - reader.leftmost.x;
    // Positive where the ground ends higher than it starts.
    body->heightChange = reader.rightmost.y - reader.leftmost.y;
    // Islands and surfaces alone do not make a block, as at least one ground chain is needed. The
    // width must be from 1 to 10000.
    if (body->groundChains.empty() || body->width < 1 || body->width > kLongestChain) {
        reportSkipped("body", body->name, "it has no ground of usable width");
        return nullptr;
    }
    linkIslands(*body);
    // Only the ground chains are reordered, so the islands' pointers into surfaceChains stay good.
    std::ranges::stable_sort(body->groundChains, VertexSortPredicate, &TerrainBlockFixture::firstPoint);
    return body;
}
