/*
 * Declares the hovering component and the definition that reads its frequency from JSON and
 * creates it for an owner.
 */
#pragma once

#include "content/objects/ComponentDefinition.h"
#include "world/physics/KRComponent.h"

#include <box2d/b2_math.h>
#include <nlohmann/json_fwd.hpp>

// Makes a body bob about the place where it was made.
class HoverComponent : public KRComponent {
public:
    struct Definition : ComponentDefinition {
        explicit Definition(const nlohmann::json& value);
        std::unique_ptr<KRComponent> create(PhysicsObject& owner) const override;

        float frequency = 0.5f; // Hz
    };

    HoverComponent(PhysicsObject& owner, float frequency);

    void onSimulate(double dt) override;

private:
    PhysicsObject& owner;
    // Read once in the constructor; each step adds to this and not to the last position, so errors
    // don't build up.
    b2Vec2 basePosition;
    float elapsed = 0;
    float angularFrequency;
};
