#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A finger, or the mouse. Locations are design points from the lower left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getDelta() const { return location - previousLocation; }
    // Design points from the upper left.
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;
};

// Is offered each new touch wherever it lands and whether or not its node is visible, front-most node first. Any
// callback may be empty.
struct TouchListener {
    // Returns true to claim the touch and hear the rest of it.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    // Keeps a claimed touch from the listeners behind. Read after each callback, so it may change mid-touch.
    bool swallows = false;
    // Whether began would claim a touch there, asked without touching anything. Input::findTaker passes over a
    // listener without it.
    std::function<bool(Vec2 location)> wouldClaim;
};

// Hears the touches that no TouchListener swallowed, and the end of every touch.
struct MultiTouchListener {
    std::function<void(std::span<const Touch>)> began;
    std::function<void(std::span<const Touch>)> moved;
    // Also for cancelled touches.
    std::function<void(std::span<const Touch>)> ended;
};

enum class Key { Back = 6, Backspace = 7, Left = 26, Right = 27, Up = 28, Down = 29, Enter = 35, P = 139 };

struct KeyEvent {
    Key key;
    bool stopped = false;

    // Keeps the event from the listeners behind.
    void stop() { stopped = true; }
};

// Front-most node first. A held key is pressed once.
struct KeyListener {
    std::function<void(KeyEvent&)> pressed;
    std::function<void(KeyEvent&)> released;
};

// Hears the mouse wheel, or two fingers on a touchpad, that turned over its node or a descendant: in notches, x to the
// right and y away from the player. Returns true to take it from the nodes further out.
struct WheelListener {
    std::function<bool(Vec2 notches)> turned;
};

// What one node listens to. Shared, so that a listener outlives its own removal while it runs.
struct Listeners {
    std::vector<std::shared_ptr<TouchListener>> touch;
    std::vector<std::shared_ptr<MultiTouchListener>> multiTouch;
    std::vector<std::shared_ptr<KeyListener>> key;
    std::vector<std::shared_ptr<WheelListener>> wheel;
};

} // namespace engine
