#pragma once

#include "vehicles/PlayerCar.h"

// Has downforce, a windscreen that shatters and a hood that a knock unlatches.
class PlayerCarSportsCar : public PlayerCar {
public:
    void onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;
    void loadSounds() override;

private:
    b2Body* hood = nullptr;
    bool hoodLatched = true;
};
