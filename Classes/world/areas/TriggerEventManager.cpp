/*
 * Carries out what triggers do, with one handler for each known sensor id. The manager looks the
 * handler up at every contact and passes the event on. Triggers with the same id share a handler,
 * so whatever a handler remembers holds for all of them together.
 */
#include "world/areas/TriggerEventManager.h"

#include "world/RaceLayer.h"
#include "world/areas/SensorAreaTrigger.h"
#include "world/physics/PhysicsSimulation.h"

namespace {

class KillPlayerEventHandler : public TriggerEventHandler {
public:
    void beginContact(SensorAreaTrigger* trigger, PhysicsObject*, b2Fixture*, b2Fixture*) override
    {
        // Acts on the player's car whichever object made the contact. The check keeps further
        // contacts from killing a dead driver again.
        if (RaceCar* car = trigger->getLayer()->getPlayerCar(); !car->isDriverDead())
            car->killDriver(false);
    }
};

// Runs the motor of the prismatic joint that the trigger targets while anything is inside. All such triggers of a level
// share the count.
class ToggleMotorEventHandler : public TriggerEventHandler {
public:
    void beginContact(SensorAreaTrigger* trigger, PhysicsObject*, b2Fixture*, b2Fixture*) override
    {
        // Counts contacts, not objects. A car that enters with two fixtures makes it 1, which
        // starts the motor, and then 2; the motor stops when the second fixture has left and the
        // count is 0 again.
        if (++inside == 1)
            switchMotor(*trigger, true);
    }

    void endContact(SensorAreaTrigger* trigger, PhysicsObject*, b2Fixture*, b2Fixture*) override
    {
        if (--inside == 0)
            switchMotor(*trigger, false);
    }

private:
    static void switchMotor(const SensorAreaTrigger& trigger, bool on)
    {
        const Joint* target = trigger.getSimulation()->findJointByName(trigger.getSensorTarget());
        // The cast is valid only for this joint type. A missing target or another kind of joint is
        // passed over.
        if (target && target->joint->GetType() == e_prismaticJoint)
            static_cast<b2PrismaticJoint*>(target->joint)->EnableMotor(on);
    }

    int inside = 0;
};

// A checkpoint is only a landmark.
class CheckpointEventHandler : public TriggerEventHandler {};

} // namespace

TriggerEventManager::TriggerEventManager()
{
    // These keys are compared with the sensor ids in the content, so they must match them exactly.
    handlers["kill_player"] = std::make_unique<KillPlayerEventHandler>();
    handlers["toggle_motor"] = std::make_unique<ToggleMotorEventHandler>();
    handlers["checkpoint"] = std::make_unique<CheckpointEventHandler>();
}

TriggerEventHandler* TriggerEventManager::handlerFor(const SensorAreaTrigger& trigger) const
{
    // An id without a handler gives null, and both callers then ignore the contact.
    const auto found = handlers.find(trigger.getSensorId());
    return found == handlers.end() ? nullptr : found->second.get();
}

void TriggerEventManager::beginContact(SensorAreaTrigger* trigger, PhysicsObject* other, b2Fixture* own,
                                       b2Fixture* otherFixture)
{
    if (TriggerEventHandler* handler = handlerFor(*trigger))
        handler->beginContact(trigger, other, own, otherFixture);
}

void TriggerEventManager::endContact(SensorAreaTrigger* trigger, PhysicsObject* other, b2Fixture* own,
                                     b2Fixture* otherFixture)
{
    if (TriggerEventHandler* handler = handlerFor(*trigger))
        handler->endContact(trigger, other, own, otherFixture);
}
