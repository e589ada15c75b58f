#pragma once

#include "engine/scene/Label.h"

// Counts a label from one number to another while the label pulses.
class AnimateNumericTextTo : public engine::IntervalAction {
public:
    static engine::ActionPtr create(float seconds, int from, int to, const std::string& prefix);
    AnimateNumericTextTo(float seconds, int first, int last, std::string textBefore);
    // A count that is stopped gives the label its scale back.
    ~AnimateNumericTextTo() override;

private:
    void onStart() override;
    void apply(float t) override;
    void finish();

    int from;
    int to;
    std::string prefix;
    int pulses;
    float startScale = 1;
    engine::Weak<engine::Node> scaled; // while it counts
};
