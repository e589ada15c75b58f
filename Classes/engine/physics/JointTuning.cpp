#include "engine/physics/JointTuning.h"

#include <algorithm>

namespace engine {

void setMotor(b2WheelJoint& joint, float maxTorque, float speed)
{
    joint.SetMaxMotorTorque(std::max(maxTorque, 0.0f));
    joint.SetMotorSpeed(speed);
}

void setDampingRatio(b2WheelJoint& joint, float ratio)
{
    // Stiffness grows with the square of the frequency and damping with the frequency, so one hertz gives the scale.
    float stiffness = 0;
    float damping = 0;
    b2LinearStiffness(stiffness, damping, 1, std::max(ratio, 0.0f), joint.GetBodyA(), joint.GetBodyB());
    if (stiffness > 0)
        joint.SetDamping(damping * std::sqrt(joint.GetStiffness() / stiffness));
}

void setRestLength(b2DistanceJoint& joint, float length)
{
    const bool isRod = joint.GetMinLength() == joint.GetMaxLength();
    length = joint.SetLength(length);
    if (isRod) {
        // Each limit is clamped by the other.
        joint.SetMinLength(0);
        joint.SetMaxLength(length);
        joint.SetMinLength(length);
    }
}

void setFriction(b2Fixture& fixture, float friction)
{
    fixture.SetFriction(std::max(friction, 0.0f));
    for (b2ContactEdge* edge = fixture.GetBody()->GetContactList(); edge; edge = edge->next)
        edge->contact->ResetFriction();
}

} // namespace engine
