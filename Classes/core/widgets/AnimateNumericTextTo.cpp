/*
 * Sets a label's text and scale from the progress of an interval action. onStart remembers the
 * node and its scale, apply sets both anew from t, and finish restores the scale at the end or
 * when the action is destroyed early.
 */
#include "core/widgets/AnimateNumericTextTo.h"

#include "core/Utils.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kPulseSeconds = 0.15f;
constexpr float kPulseRise = 1.0f / 3; // the share of a pulse in which the label grows
constexpr float kPulseGrowth = 0.15f;

// From 0 up to 1 and back.
float pulseHeight(float phase)
{
    return phase < kPulseRise ? phase / kPulseRise : (1 - phase) / (1 - kPulseRise);
}

} // namespace

ActionPtr AnimateNumericTextTo::create(float seconds, int from, int to, const std::string& prefix)
{
    return std::make_unique<AnimateNumericTextTo>(seconds, from, to, prefix);
}

// The pulses are rounded to a whole number so that the last one ends with the action: 1 second
// gives 6.67, so 7.
AnimateNumericTextTo::AnimateNumericTextTo(float seconds, int first, int last, std::string textBefore)
    : IntervalAction(seconds), from(first), to(last), prefix(std::move(textBefore)),
      pulses(static_cast<int>(std::lround(seconds / kPulseSeconds)))
{}

AnimateNumericTextTo::~AnimateNumericTextTo()
{
    finish();
}

void AnimateNumericTextTo::onStart()
{
    scaled = target;
    startScale = target->getScale();
}

void AnimateNumericTextTo::apply(float t)
{
    // The difference is taken in double, as it may not fit an int when the two numbers lie far
    // apart.
    if (auto* label = dynamic_cast<Label*>(target))
        label->setText(prefix + Utils::formatNumber(std::lround(from + (static_cast<double>(to) - from) * t)));
    target->setScale(startScale * (1 + kPulseGrowth * pulseHeight(glm::fract(t * pulses))));
    if (t >= 1)
        finish();
}

// Clearing scaled makes a second call do nothing, so the destructor leaves the scale alone after a
// count that ran to its end.
void AnimateNumericTextTo::finish()
{
    // A node without references is being destroyed, and this action with it.
    if (Node* node = std::exchange(scaled, {}); node && node->getReferenceCount() > 0)
        node->setScale(startScale);
}
