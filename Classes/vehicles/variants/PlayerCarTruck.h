#pragma once

#include "vehicles/PlayerCar.h"

// One hard knock takes off its roof or its exhaust pipe. The driver stays in his seat.
class PlayerCarTruck : public PlayerCar {
public:
    void onImpulse(PhysicsObject* other, b2Fixture* own, b2Fixture* otherFixture, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;

protected:
    void setCarParts(CarScene& scene) override;
    void step(float dt) override;

private:
    struct FragilePart {
        const char* label;
        b2Body* body;
        b2Joint* joint; // null once it is to break
    };

    void knock(FragilePart& part, const b2ContactImpulse& impulse);

    std::vector<FragilePart> fragileParts;
};
