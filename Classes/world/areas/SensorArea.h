#pragma once

#include "content/levels/TerrainBlockBody.h"
#include "engine/scene/Node.h"
#include "world/physics/PhysicsObject.h"

#include <optional>

class RaceLayer;

// A polygon of a hand-made block that only the player's car touches. The subclasses give it a behaviour.
class SensorArea : public engine::Node, public PhysicsObject {
public:
    // The long sides of a four-cornered area, in the world.
    struct Edges {
        engine::Vec2 surfaceStart, surfaceEnd;
        engine::Vec2 lowerStart, lowerEnd;
    };

    // Of the class that the fixture's sensor type names. Null when it cannot be built.
    static SensorArea* create(RaceLayer* layer, const AreaFixture& fixture, b2Vec2 offset, int difficulty);
    // With a quad's right edge moved right by the difficulty times its enddx.
    static AreaFixture stretched(AreaFixture fixture, int difficulty);
    // With flipVertical the surface is the left side instead of the top.
    static Edges edgesOf(const AreaFixture& quad, b2Vec2 offset, bool flipVertical);

    explicit SensorArea(Type type = Type::Sensor) : PhysicsObject(type) {}
    ~SensorArea() override;

    virtual bool init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset);
    virtual int getAreaZOrder() const { return 11; }

    RaceLayer* getLayer() const { return layer; }
    const std::string& getSensorId() const { return sensorId; }
    const std::string& getSensorTarget() const { return sensorTarget; }

private:
    RaceLayer* layer = nullptr;
    std::string sensorId;
    std::string sensorType;
    std::string sensorTarget;
};
