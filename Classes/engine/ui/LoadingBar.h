#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// Stretches its picture over a part of its width, from the left.
class LoadingBar : public Widget {
public:
    static LoadingBar* create() { return make<LoadingBar>(); }

    void setPercent(float value) { percent = value > 0 ? glm::min(value, 100.0f) : 0; }
    float getPercent() const { return percent; }

    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override
    {
        const Size size = getContentSize();
        if (percent > 0)
            drawImage(renderer, transform, flags, {0, 0, size.width * percent / 100, size.height}, getDrawColor());
    }

private:
    float percent = 100;
};

} // namespace engine
