#pragma once

#include "vehicles/PlayerCar.h"

// A roll cage guards the driver until it has taken too much.
class PlayerCarSuperJeep : public PlayerCar {
public:
    void setRollcageStrength(float strength) override { rollcageHealth = rollcageMaxHealth = strength; }
    void onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    void loadSounds() override;
    void partDetached(const std::string& name) override { sendPartBehind(name); }

private:
    b2Body* rollcage = nullptr;
    b2Joint* rollcageJoint = nullptr; // null once broken off
    float rollcageHealth = 25;
    float rollcageMaxHealth = 25;
    float rollcageCooldown = 0; // seconds until the next hit is heard
};
