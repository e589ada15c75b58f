#pragma once

// The few entry points of the race's HUD that world and vehicle objects use. The HUD implements it.

#include "engine/scene/Layer.h"

#include <string>

class Collectible;

class RaceHud : public engine::Layer {
public:
    // Where a coin or a canister flies to when it is picked up. Null when the HUD shows none.
    virtual engine::Node* getCoinIcon() const = 0;
    virtual engine::Node* getFuelIcon() const = 0;
    // Null hides the distance to the next canister.
    virtual void updateFuelDistanceFloater(Collectible* canister) = 0;

    // The car's side: its fuel, 0 to 100, and its boost button.
    virtual void updateFuelBar(float percent) = 0;
    virtual bool isBoostDown() const = 0;
    virtual void setMetersVisible(bool value) = 0;
    virtual void showStartIndicatorMessage(const std::string& text) = 0;
    // A line from the screen's centre, moved by the offset; both in points. For debugging the car's forces.
    virtual void drawDebugVector(engine::Vec2 vector, engine::Vec2 offset) = 0;
};
