#pragma once

#include "vehicles/variants/PlayerCarStandingRider.h"

// Has no engine: the wheels are pushed only while a kick lasts. A double tap on the gas jumps.
class PlayerCarSkateboard : public PlayerCarStandingRider {
public:
    void postInit() override;
    void accelerate() override;
    void decelerate() override;
    void brake() override;
    void idleEngine() override;
    void jump() override;
    void doubleTap(ButtonType button) override;
    // Follows the speed, and drives the rolling sound.
    float getEngineRpm() const override;
    void onSimulate(double dt) override;

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;

private:
    void extendRightLeg() { setRopeLength(1); }
    void returnRightLeg() { shortenRopes(0.06f); }
    void updateKick(float dt);
    void updateRollingSound();

    float kickTime = 0;  // for which the gas has been held
    float kickTotal = 0; // of kicking with the foot down, in the whole run
    bool kickActive = false;
};
