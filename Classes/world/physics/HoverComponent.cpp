/*
 * Moves the owner's body up and down on a cosine by setting its position in each step, without
 * forces or velocities.
 */
#include "world/physics/HoverComponent.h"

#include "core/json/JsonParser.h"
#include "world/physics/PhysicsObject.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kAmplitude = 0.25f; // world units

} // namespace

HoverComponent::Definition::Definition(const nlohmann::json& value)
{
    JsonParser("HoverComponentDefinition", value).get("frequency", frequency, kOptional);
}

std::unique_ptr<KRComponent> HoverComponent::Definition::create(PhysicsObject& owner) const
{
    return std::make_unique<HoverComponent>(owner, frequency);
}

// The owner must already have a body, since its position is read here.
HoverComponent::HoverComponent(PhysicsObject& owner, float frequency)
    : owner(owner), basePosition(owner.getBody()->GetPosition()),
      angularFrequency(2 * std::numbers::pi_v<float> * frequency)
{}

void HoverComponent::onSimulate(double dt)
{
    elapsed = static_cast<float>(elapsed + dt);
    // At 0.5 Hz the angular frequency is pi, so after 1 second the offset is 0.25 * cos(pi) =
    // -0.25.
    const b2Vec2 position = basePosition + b2Vec2(0, kAmplitude * std::cos(elapsed * angularFrequency));
    if (b2Body* body = owner.getBody(); body && position.IsValid())
        body->SetTransform(position, body->GetAngle());
}
