#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Every family is given by its ease-in; the other two are mirror images of that.
template <class In>
float out(const In& in, float t)
{
    return 1 - in(1 - t);
}

template <class In>
float inOut(const In& in, float t)
{
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

Ease outOf(Ease in)
{
    return [in = std::move(in)](float t) { return out(in, t); };
}

Ease inOutOf(Ease in)
{
    return [in = std::move(in)](float t) { return inOut(in, t); };
}

} // namespace

// clang-format off
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return out(sineIn, t); }
float sineInOut(float t) { return inOut(sineIn, t); }
float quadIn(float t) { return t * t; }
float quadOut(float t) { return out(quadIn, t); }
float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) { return out(cubicIn, t); }
float quinticIn(float t) { return t * t * t * t * t; }
float quinticOut(float t) { return out(quinticIn, t); }
float backOut(float t) { return out(backIn, t); }
Ease elasticOut(float period) { return outOf(elasticIn(period)); }
Ease elasticInOut(float period) { return inOutOf(elasticIn(period)); }
// clang-format on

float backIn(float t)
{
    constexpr float kOvershoot = 1.7f; // swings back by a tenth
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// A fall and three hops, each half as long and a quarter as high as the one before. Time is in units of the fall.
float bounceOut(float t)
{
    constexpr float kWholeTime = 2.75f;
    const float time = t * kWholeTime;
    float apex = 0;
    float halfHop = 1;
    while (time > apex + halfHop && halfHop > 0.125f) {
        apex += halfHop * 1.5f;
        halfHop /= 2;
    }
    return 1 - halfHop * halfHop + (time - apex) * (time - apex);
}

Ease elasticIn(float period)
{
    return [period](float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period); };
}

} // namespace engine::ease
