/*
 * Declares the interface through which triggers take effect, and the manager that owns its
 * implementations.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class PhysicsObject;
class SensorAreaTrigger;
class b2Fixture;

class TriggerEventHandler {
public:
    // Virtual, because the manager's map deletes handlers through this base.
    virtual ~TriggerEventHandler() = default;

    // Empty by default, so a handler overrides only the events it needs.
    virtual void beginContact(SensorAreaTrigger*, PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture*) {}
    virtual void endContact(SensorAreaTrigger*, PhysicsObject* /*other*/, b2Fixture* /*own*/, b2Fixture*) {}
};

// A level's trigger handlers by name: "kill_player", "toggle_motor" and "checkpoint".
class TriggerEventManager {
public:
    TriggerEventManager();

    void beginContact(SensorAreaTrigger* trigger, PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture);
    void endContact(SensorAreaTrigger* trigger, PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture);

private:
    TriggerEventHandler* handlerFor(const SensorAreaTrigger& trigger) const;

    // Keyed by sensor id; the handlers live as long as the manager.
    std::unordered_map<std::string, std::unique_ptr<TriggerEventHandler>> handlers;
};
