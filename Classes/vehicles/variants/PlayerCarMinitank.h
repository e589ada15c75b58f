#pragma once

#include "vehicles/PlayerCar.h"

class ChainTrack;

// Five driven wheels inside a track, and a turret that can be knocked off.
class PlayerCarMinitank : public PlayerCar {
protected:
    void init() override { brakeTorque = 40; }
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    void partDetached(const std::string& name) override;
    void driveWheels(float targetSpeed) override;
    void reverseWheels() override;
    void holdWheels(float torque) override;

private:
    struct TrackWheel {
        b2Body* body;
        b2WheelJoint* spring;
    };

    void moveTrack(float dt);

    std::vector<TrackWheel> trackWheels;
    b2Joint* turretJoint = nullptr; // the spring that keeps the turret level
    b2Body* chassisBack = nullptr;
    ChainTrack* track = nullptr;
};
