#pragma once

#include <box2d/box2d.h>

// The player's car as world objects see it: where it is, and what pickups, hazards and the finish line do to it.
// PlayerCar of vehicles/ is the one; objects of this folder know the car only as this.
class RaceCar {
public:
    // Of the chassis, or of the driver once dead; as drawn in this frame, or as simulated.
    virtual b2Vec2 getPhysicsPosition(bool drawn) const = 0;
    virtual bool isDriverDead() const = 0;
    virtual bool isFinished() const = 0;

    virtual void finish() = 0;
    virtual void killDriver(bool throwOut) = 0;
    virtual void refuel() = 0;
    // While a collected canister is on its way to the tank.
    virtual void setRefuelPending(bool value) = 0;

protected:
    ~RaceCar() = default;
};
