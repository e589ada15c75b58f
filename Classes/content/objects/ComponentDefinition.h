#pragma once

#include <memory>

class KRComponent;
class PhysicsObject;

// An entry of an object definition's "components": it makes that behaviour for each object of the kind.
class ComponentDefinition {
public:
    virtual ~ComponentDefinition() = default;

    virtual std::unique_ptr<KRComponent> create(PhysicsObject& owner) const = 0;
};
