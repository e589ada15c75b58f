#pragma once

#include "engine/Geometry.h"
#include "engine/scene/Component.h"

#include <cstdint>

class RaceLayer;

// Fades a decoration while the player's car is behind it.
class PlayerSeeThroughComponent : public engine::Component {
public:
    static PlayerSeeThroughComponent* create(RaceLayer* layer);
    explicit PlayerSeeThroughComponent(RaceLayer* raceLayer) : layer(raceLayer) {}

    // For a car at that offset from the decoration's anchor.
    static std::uint8_t opacityFor(engine::Vec2 carOffset, engine::Size decoration);

    void update(float dt) override;

private:
    RaceLayer* layer;
};
