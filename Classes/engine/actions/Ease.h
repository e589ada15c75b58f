#pragma once

#include "engine/actions/Action.h"

namespace engine::ease {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float quadIn(float t);
float quadOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float backIn(float t);
float backOut(float t);
float bounceOut(float t);

// The period is a fraction of the duration.
Ease elasticIn(float period = 0.3f);
Ease elasticOut(float period = 0.3f);
Ease elasticInOut(float period = 0.3f);

} // namespace engine::ease
