#pragma once

#include "vehicles/PlayerCar.h"

// What the motocross bike and the scooter share: rear-wheel drive, and a rider who lets go when he dies.
class PlayerCarBike : public PlayerCar {
public:
    void accelerate() override;
    void decelerate() override;
    void idleEngine() override;
    void killDriver(bool throwOut) override;

protected:
    explicit PlayerCarBike(float riderEjectForce) : ejectForce(riderEjectForce) {}

    void readBikeParts(CarScene& scene, std::initializer_list<const char*> riderJointNames);
    void releaseDeadRider();
    virtual float getDriveTorque() const { return maxTorque; }
    virtual bool mayBrakeFrontWheel() const { return true; }

private:
    std::vector<b2Joint*> riderJoints;
    float ejectForce;
};
