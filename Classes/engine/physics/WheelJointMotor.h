#pragma once

#include <box2d/b2_wheel_joint.h>

#include <vector>

namespace engine {

// One engine for several wheel joints. A wheel that took torque in the last step gets its weight's share again, and
// what a spinning wheel leaves over goes to the others. Call drive() or brake() before every step.
class WheelJointMotor {
public:
    void addWheel(b2WheelJoint* joint, float weight) { wheels.push_back({joint, weight}); }
    void setWeight(const b2WheelJoint* joint, float weight);

    // The step's length is that of the last one, in seconds.
    void drive(float torque, float speed, float stepSeconds);
    void brake(float torque);

private:
    struct Wheel {
        b2WheelJoint* joint;
        float weight;
        float torque = 0;
    };

    std::vector<Wheel> wheels;
};

} // namespace engine
