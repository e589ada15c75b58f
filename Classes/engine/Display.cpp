#include "engine/Display.h"

#include "engine/desktop/Window.h"

#include <algorithm>
#include <cmath>

namespace engine {

Display& display()
{
    static auto& instance = *new Display;
    return instance;
}

Display::Display() = default;
Display::~Display() = default;

void Display::openWindow(const std::string& title, Size pixels, const ContextAttributes& attributes, bool fullscreen)
{
    window = std::make_unique<Window>(title, pixels, attributes, fullscreen);
    setFrameSize(window->getPixelSize());
}

void Display::closeWindow()
{
    window.reset();
}

void Display::setFrameSize(Size pixels)
{
    frameSize = pixels;
    fitToWindow(pixels);
}

bool Display::fillWindow()
{
    // A pixel more or less is not worth laying every screen out again.
    constexpr float kLeastChangePoints = 0.5f;
    // A window with no area, as a minimised one may report, has no aspect to take: the screens would be laid out for
    // no width, and from there no share of the width leads back.
    if (windowSize.width < 1 || windowSize.height < 1)
        return false;
    const float width = designHeight * windowSize.width / windowSize.height;
    if (std::abs(width - getVisibleSize().width) < kLeastChangePoints)
        return false;
    setFrameSize(windowSize);
    return true;
}

void Display::fitToWindow(Size pixels)
{
    windowSize = pixels;
    const float zoom = std::min(pixels.width / frameSize.width, pixels.height / frameSize.height);
    const Vec2 size = glm::max(glm::round(frameSize.toVec() * zoom), Vec2(1));
    const Vec2 margin = glm::floor((pixels.toVec() - size) / 2.0f);
    viewport = {margin.x, margin.y, size.x, size.y};
}

Vec2 Display::windowToDesign(Vec2 pixel) const
{
    const Vec2 fraction = (pixel - viewport.origin()) / viewport.size().toVec();
    return Vec2(fraction.x, 1 - fraction.y) * getVisibleSize().toVec();
}

} // namespace engine
