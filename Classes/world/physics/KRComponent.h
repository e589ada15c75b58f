#pragma once

class PhysicsObject;

// A behaviour of one physics object, which owns it.
class KRComponent {
public:
    virtual ~KRComponent() = default;

    // After the owner's own onSimulate.
    virtual void onSimulate(double /*dt*/) {}
    virtual void beginCollision(PhysicsObject* /*other*/) {}
    virtual void endCollision(PhysicsObject* /*other*/) {}
};
