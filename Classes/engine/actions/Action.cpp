/*
 * Turns passing time into progress for apply(), ending at exactly 1.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void IntervalAction::start(Node& node)
{
    target = &node;
    elapsed = 0;
    onStart();
}

std::optional<float> IntervalAction::advance(float dt)
{
    constexpr float kRoundingSeconds = 1e-5f;
    elapsed += dt;
    if (elapsed < duration - kRoundingSeconds) {
        const float t = elapsed / duration;
        apply(ease ? ease(t) : t);
        return std::nullopt;
    }
    // Time left for whatever follows: duration 1, elapsed 1.2 and dt 0.3 leave 0.2.
    const float unused = std::clamp(elapsed - duration, 0.0f, dt);
    apply(1);
    return unused;
}

} // namespace engine
