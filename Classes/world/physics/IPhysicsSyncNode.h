#pragma once

// Something drawn that follows the physics, smoothly between its fixed steps.
class IPhysicsSyncNode {
public:
    // Before every step.
    virtual void updatePreviousPosition() = 0;
    // Once a frame. Alpha runs from 0, the pose before the last step, to 1, the present one.
    virtual void syncPhysicsTransform(float alpha) = 0;

protected:
    ~IPhysicsSyncNode() = default;
};
