#pragma once

#include "vehicles/PlayerCar.h"

// What the monowheel and the skateboard share: a rider who is held upright by springs, with one foot fastened and
// the other on two ropes.
class PlayerCarStandingRider : public PlayerCar {
protected:
    void readRider(CarScene& scene);
    // True in the one step in which it lets him go.
    bool releaseDeadRider();
    bool isRiderReleased() const { return riderReleased; }

    // These need a rider who has not been released. Lengths are metres.
    void duck(float depth);
    void stand();
    void setHeadDistance(float length);
    void setRopeLength(float length);
    float getRopeLength() const { return rightFootRopes[0]->GetMaxLength(); }
    void shortenRopes(float amount);

    b2Body* rightFoot = nullptr;
    std::vector<b2Joint*> riderJoints; // all that go when he dies

private:
    void setPosture(float kneeLimit, float depth);

    b2RevoluteJoint* leftLegJoint = nullptr;
    std::array<b2DistanceJoint*, 2> headDistances{};
    b2DistanceJoint* pelvisDistance = nullptr;
    std::array<b2DistanceJoint*, 2> rightFootRopes{};
    bool riderReleased = false;
};
