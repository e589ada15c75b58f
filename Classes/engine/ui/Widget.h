#pragma once

// Widgets are the nodes that screens are built from. A plain Widget serves as group, panel and image view; text is a
// Label. They are usually made by the layout loader.

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A rectangle, anchored at its centre, that may show a picture, clip its children and take touches.
class Widget : public Node {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    static Widget* create() { return make<Widget>(); }
    Widget();

    // An atlas frame, else a file; the empty name is none. It is stretched over the widget, which takes the picture's
    // size if it has none yet or has been told to follow it.
    bool setImage(const std::string& name);
    void setSizeFollowsImage(bool value) { sizeFollowsImage = value; }
    // Points along each edge of the picture that keep their size when it is stretched.
    void setSliceBorder(float points) { sliceBorder = points; }
    // Fills the widget behind its picture.
    void setBackgroundColor(Color4 value) { backgroundColor = value; }
    Color4 getBackgroundColor() const { return backgroundColor; }
    void setClipping(bool value) { clipping = value; }

    // A disabled widget takes no touches, and neither do its descendants.
    virtual void setEnabled(bool value);
    bool isEnabled() const { return enabled; }
    void setTouchEnabled(bool value);
    bool isTouchEnabled() const { return touchEnabled; }
    // Whether a touch that it takes is kept from the listeners behind it.
    void setSwallowTouches(bool value) { listener.swallows = value; }
    // Whether the widgets around it, such as a scroll view, hear its touches too.
    void setPropagateTouches(bool value) { propagates = value; }

    // A click is a touch that begins and ends inside. Each replaces the previous callback and enables touches.
    void setOnClick(std::function<void()> callback);
    void setOnTouch(std::function<void(TouchPhase, const Touch&)> callback);

    // Enter presses it, as a touch at its middle would, while nothing covers it there and no text field holds the
    // keyboard. It marks the one main action of a screen or a popup.
    void setMainButton(bool value);
    bool isMainButton() const { return mainButton; }

    // Held down, with the touch inside.
    void setHighlighted(bool value);
    bool isHighlighted() const { return highlighted; }
    // The point is inside, and no ancestor hides, disables or clips it.
    bool hitTest(Vec2 location) const;

    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, DrawFlags flags) override;
    void draw(Renderer& renderer, const Mat4& transform, DrawFlags flags) override;

protected:
    virtual void onPressedState() {}
    virtual void onNormalState() {}
    virtual void onClicked();
    // A touch that a descendant has taken. By default it is passed on outwards.
    virtual void onDescendantTouch(TouchPhase phase, Widget& sender, const Touch& touch);
    // Gives up the touch that it holds, without a click.
    static void releaseTouch(Widget& widget);

    void drawImage(Renderer& renderer, const Mat4& transform, DrawFlags flags, const Rect& area, Color4 tint) const;

private:
    bool contains(Vec2 location) const;
    void report(TouchPhase phase, const Touch& touch);
    void hearEnter(KeyEvent& event, bool pressed);

    Handle<SpriteFrame> image;
    float sliceBorder = 0;
    bool sizeFollowsImage = false;
    Color4 backgroundColor{0, 0, 0, 0};
    bool clipping = false;

    TouchListener& listener;
    bool enabled = true;
    bool touchEnabled = false;
    bool propagates = true;
    bool highlighted = false;
    bool holdsTouch = false;
    bool mainButton = false;
    bool hearsEnter = false;
    bool pressedByEnter = false;
    std::function<void()> clickCallback;
    std::function<void(TouchPhase, const Touch&)> touchCallback;
};

} // namespace engine
