#pragma once

#include "world/areas/SensorArea.h"

class TriggerEventManager;

// Hands its contacts to the level's handler that its sensor id names.
class SensorAreaTrigger : public SensorArea {
public:
    bool init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset) override;

    void beginContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture) override;
    void endContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture) override;

private:
    // The level goes before its areas do.
    std::weak_ptr<TriggerEventManager> events;
};
