/*
 * Passes contacts on to the level's event manager, with itself as the trigger, so that a handler
 * can be found by its sensor id.
 */
#include "world/areas/SensorAreaTrigger.h"

#include "world/Level.h"
#include "world/RaceLayer.h"
#include "world/areas/TriggerEventManager.h"

bool SensorAreaTrigger::init(RaceLayer* raceLayer, const AreaFixture& fixture, b2Vec2 offset)
{
    events = raceLayer->getLevel()->getTriggerEvents();
    return SensorArea::init(raceLayer, fixture, offset);
}

void SensorAreaTrigger::beginContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture)
{
    if (const auto manager = events.lock())
        manager->beginContact(this, other, own, otherFixture);
}

void SensorAreaTrigger::endContact(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture)
{
    // The lock fails once the level is gone, and contacts that end after that are dropped.
    if (const auto manager = events.lock())
        manager->endContact(this, other, own, otherFixture);
}
