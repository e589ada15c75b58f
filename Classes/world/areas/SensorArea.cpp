/*
 * Builds the sensor areas of a level's blocks, each a sensor polygon on a body of its own. create
 * picks the class from the fixture's type string, stretches the quad and calls the virtual init. A
 * subclass makes its own checks there and calls back to the init here, which builds the body.
 * edgesOf then gives it the sides to draw along.
 */
#include "world/areas/SensorArea.h"

#include "core/ContentError.h"
#include "core/Utils.h"
#include "engine/physics/Box2DMath.h"
#include "world/RaceLayer.h"
#include "world/areas/SensorAreaLiquid.h"
#include "world/areas/SensorAreaTrigger.h"
#include "world/areas/SensorAreaWall.h"

#include <algorithm>

using namespace engine;

namespace {

SensorArea* makeOfType(const std::string& sensorType)
{
    if (sensorType == "liquid")
        return make<SensorAreaLiquid>();
    if (sensorType == "wall")
        return make<SensorAreaWall>();
    if (sensorType == "trigger")
        return make<SensorAreaTrigger>();
    // An unknown type is no error: it gives a plain area.
    return make<SensorArea>();
}

} // namespace

SensorArea* SensorArea::create(RaceLayer* layer, const AreaFixture& fixture, b2Vec2 offset, int difficulty)
{
    SensorArea* area = makeOfType(fixture.sensorType);
    if (area->init(layer, stretched(fixture, difficulty), offset))
        return area;
    area->destroyBody();
    return nullptr;
}

AreaFixture SensorArea::stretched(AreaFixture fixture, int difficulty)
{
    if (fixture.vertices.size() != 4)
        return fixture;
    std::array<int, 4> rightmostFirst{0, 1, 2, 3};
    // With x values 0, 10, 10, 0, a difficulty of 3 and an enddx of 2, corners 1 and 2 come first
    // and both move from 10 to 16.
    std::ranges::stable_sort(rightmostFirst, std::greater(), [&fixture](int i) { return fixture.vertices[i].x; });
    for (const int corner : {rightmostFirst[0], rightmostFirst[1]})
        fixture.vertices[corner].x += difficulty * fixture.enddx;
    return fixture;
}

SensorArea::Edges SensorArea::edgesOf(const AreaFixture& quad, b2Vec2 offset, bool flipVertical)
{
    // Relies on the vertex order: corners 0 and 1 make one long side, 2 and 3 the other. Only the
    // order within each pair is worked out here.
    const auto [lowLeft, lowRight] = std::minmax(quad.vertices[0], quad.vertices[1], VertexSortPredicate);
    const auto [highLeft, highRight] = std::minmax(quad.vertices[2], quad.vertices[3], VertexSortPredicate);
    const auto placed = [offset](b2Vec2 corner) { return toVec2(corner + offset); };
    if (flipVertical)
        return {placed(lowLeft), placed(highLeft), placed(lowRight), placed(highRight)};
    return {placed(highLeft), placed(highRight), placed(lowLeft), placed(lowRight)};
}

SensorArea::~SensorArea()
{
    destroyBody();
}

bool SensorArea::init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset)
{
    // Checked first, since b2PolygonShape::Set asserts on a count it does not accept.
    if (!isUsablePolygon(fixture.vertices)) {
        reportContentError(Utils::makeString("Area '%s' is not a polygon of 3 to 8 points.", fixture.sensorId.c_str()));
        return false;
    }
    layer = raceLayer;
    sensorId = fixture.sensorId;
    sensorType = fixture.sensorType;
    sensorTarget = fixture.sensorTarget;

    b2PolygonShape polygon;
    polygon.Set(fixture.vertices.data(), static_cast<int>(fixture.vertices.size()));
    b2FixtureDef sensor = fixtureDefinitionFor(getType());
    // A pointer to a local will do, because CreateFixture clones the shape.
    sensor.shape = &polygon;
    sensor.isSensor = true;
    sensor.density = std::max(fixture.density, 0.0f);
    setSimulation(layer->getSimulation());
    createBody(false, offset, 0, 1, false)->CreateFixture(&sensor);
    return true;
}
