#pragma once

#include "engine/Engine.h"
#include "engine/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class Window;

// The screen as the game sees it: a visible area in design points, origin at the lower left, y up.
class Display {
public:
    Display();
    ~Display();

    // Throws std::runtime_error when there is no window or GL context to be had.
    void openWindow(const std::string& title, Size pixels, const ContextAttributes& attributes = {},
                    bool fullscreen = false);
    void closeWindow();
    // Null until one is opened. Without a window everything but drawing works.
    Window* getWindow() const { return window.get(); }

    // The size in pixels that the picture is made for, which fixes the aspect of the visible area.
    Size getFrameSize() const { return frameSize; }
    void setFrameSize(Size pixels);

    // Fixed height: the design height fills the screen, and the visible width follows its aspect.
    void setDesignResolution(Size design) { designHeight = design.height; }
    Size getVisibleSize() const { return {designHeight * frameSize.width / frameSize.height, designHeight}; }

    // Texture pixels per point.
    void setContentScale(float scale) { contentScale = scale; }
    float getContentScale() const { return contentScale; }

    // Where the picture lies in the window, in pixels. A window resized to another aspect has bars around it until
    // fillWindow() takes its aspect for the visible area.
    const Rect& getViewport() const { return viewport; }
    Size getWindowSize() const { return windowSize; }
    void fitToWindow(Size pixels);
    // True when that changed the visible size.
    bool fillWindow();
    float getPixelsPerPoint() const { return viewport.height / designHeight; }
    // From window pixels, origin at the upper left.
    Vec2 windowToDesign(Vec2 pixel) const;

private:
    std::unique_ptr<Window> window;
    Size frameSize{1024, 768};
    Rect viewport{0, 0, 1024, 768};
    Size windowSize{1024, 768};
    float designHeight = 640;
    float contentScale = 1;
};

Display& display();

inline Size visibleSize()
{
    return display().getVisibleSize();
}

} // namespace engine
