/*
 * Splits one engine's torque among several wheel joints. drive() reads what each motor applied in
 * the last step, gives out torque by that demand and by weight, and then offers the remainder to
 * the wheels in list order. brake() ignores demand and weight and holds the wheels with equal
 * parts.
 */
#include "engine/physics/WheelJointMotor.h"

#include <algorithm>

namespace engine {

void WheelJointMotor::setWeight(const b2WheelJoint* joint, float weight)
{
    for (Wheel& wheel : wheels) {
        if (wheel.joint == joint)
            wheel.weight = weight;
    }
}

void WheelJointMotor::drive(float torque, float speed, float stepSeconds)
{
    // The reaction torque is the last step's motor impulse divided by its duration. The sign is
    // turned for a speed of 0 or below, and torque against the drive counts as no demand.
    const auto demandOf = [&](const Wheel& wheel) {
        const float applied = wheel.joint->GetReactionTorque(1 / stepSeconds);
        return std::max(speed <= 0 ? -applied : applied, 0.0f);
    };
    float totalDemand = 0;
    float totalWeight = 0;
    for (const Wheel& wheel : wheels) {
        totalDemand += demandOf(wheel);
        totalWeight += wheel.weight;
    }
    // The floor avoids dividing by zero when no wheel took torque, as in the first step.
    totalDemand = std::max(totalDemand, 1.0f);
    const auto shareOf = [&](const Wheel& wheel) {
        return wheel.weight > 0 && totalWeight > 0 ? wheel.weight / totalWeight : 0;
    };

    // With torque 100, weights 1 and 1 and demands 50 and 0, the first pass gives 50 and 0 and
    // leaves 50. The second raises the first wheel to 75, then the other to 12.5 from the
    // remaining 25.
    float rest = torque;
    for (Wheel& wheel : wheels) {
        wheel.torque = std::max(std::min(demandOf(wheel) / totalDemand, shareOf(wheel)) * torque, 0.0f);
        rest -= wheel.torque;
    }
    for (Wheel& wheel : wheels) {
        if (rest > 0) {
            const float raised = std::max(std::min(wheel.torque + rest * shareOf(wheel), wheel.weight * torque), 0.0f);
            rest -= raised - wheel.torque;
            wheel.torque = raised;
        }
        wheel.joint->SetMotorSpeed(speed);
        wheel.joint->SetMaxMotorTorque(wheel.torque);
    }
}

void WheelJointMotor::brake(float torque)
{
    for (const Wheel& wheel : wheels) {
        wheel.joint->SetMotorSpeed(0);
        wheel.joint->SetMaxMotorTorque(torque / static_cast<float>(wheels.size()));
    }
}

} // namespace engine
