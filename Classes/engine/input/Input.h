#pragma once

#include "engine/Object.h"
#include "engine/input/Listeners.h"

#include <map>
#include <string>

namespace engine {

class Node;

// Whatever has the keyboard, such as a text field.
class TextReceiver {
public:
    virtual ~TextReceiver() = default;

    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The Enter key.
    virtual void submit() = 0;
};

// Hands touches, keys and text to the listeners of the running scene.
class Input {
public:
    // From the window or a script. Locations are design points from the lower left.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void cancelTouches();
    void keyPressed(Key key);
    void keyReleased(Key key);
    void textTyped(const std::string& utf8);
    // Goes to the wheel listeners of the node that a touch there would reach, and then of its ancestors.
    void wheelTurned(Vec2 location, Vec2 notches);

    // The node whose touch listener would claim a touch that began there and keep it from those behind; null when
    // none would.
    Node* findTaker(Vec2 location) const;

    // From inside a moved callback: offers the touch to everyone again, as if it began now, with its start location
    // kept. Earlier claims stand, and no listener claims it twice.
    void redispatchBegan(const Touch& touch);

    // While it is off nothing begins, and touches under way end as cancelled.
    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }

    // Null gives the keyboard back. A receiver must do that before it is destroyed.
    void setTextReceiver(TextReceiver* value) { textReceiver = value; }
    TextReceiver* getTextReceiver() const { return textReceiver; }

private:
    struct Claim {
        Weak<Node> node;
        std::weak_ptr<TouchListener> listener;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<Claim> claims; // front-most first
    };

    bool offer(const Touch& touch);
    void finish(int id, bool cancelled);

    std::map<int, ActiveTouch> touches;
    bool enabled = true;
    TextReceiver* textReceiver = nullptr;
};

Input& input();

} // namespace engine
