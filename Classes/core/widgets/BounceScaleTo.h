/*
 * Moves a node's scale in a straight line to its target and adds a sine swell that is gone at the
 * end.
 */
#pragma once

#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>

// Scales to a target, swelling on the way.
class BounceScaleTo : public engine::IntervalAction {
public:
    static engine::ActionPtr create(float seconds, float scale, float swell)
    {
        return std::make_unique<BounceScaleTo>(seconds, scale, swell);
    }
    BounceScaleTo(float seconds, float scale, float swell) : IntervalAction(seconds), targetScale(scale), bounce(swell)
    {}

private:
    // Read at the start and not on creation, so scale changes made before the action runs count.
    void onStart() override { startScale = target->getScale(); }
    void apply(float t) override
    {
        // Squaring t puts the peak late, at about t = 0.71. From 1 to 2 with a swell of 0.2 the
        // scale there is 1.71 + 0.2 = 1.91.
        target->setScale(std::lerp(startScale, targetScale, t) + std::sin(t * t * std::numbers::pi_v<float>) * bounce);
    }

    float startScale = 1;
    float targetScale;
    float bounce;
};
