#pragma once

#include "vehicles/PlayerCar.h"

// Two spoilers press it to the ground. Losing one costs grip and speed.
class PlayerCarFormula : public PlayerCar {
protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    void partDetached(const std::string& name) override;

private:
    struct Spoiler {
        const char* name;
        float downforceShare;
        float shift; // of the point where the force acts, in metres
        b2Body* wheel;
        b2RevoluteJoint* joint; // null once broken off
    };

    void addSpoiler(CarScene& scene, Spoiler spoiler, float bendLimit);
    void applyDownforce();

    std::vector<Spoiler> spoilers;
};
