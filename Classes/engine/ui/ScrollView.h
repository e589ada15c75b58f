#pragma once

#include "engine/ui/Widget.h"

#include <chrono>
#include <optional>

namespace engine {

// A window onto a larger inner container, which holds its children. It follows a drag and the wheel. With touches
// disabled it never moves the container by itself, and its owner may put that anywhere.
class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };

    static ScrollView* create() { return make<ScrollView>(); }
    ScrollView();

    void setDirection(Direction value) { direction = value; }
    Direction getDirection() const { return direction; }

    Node* getInnerContainer() const { return inner; }
    // Never smaller than the view. The top left corner stays where it is.
    void setInnerContainerSize(Size value);

    // 0 is the top or the left end, 100 the other.
    void jumpToPercent(float percent);
    // An attenuated scroll slows down towards its end.
    void scrollToPercent(float percent, float seconds, bool attenuated);

    using Node::addChild;
    void addChild(Node* child, int zOrder) override { inner->addChild(child, zOrder); }
    void removeChild(Node* child, bool withCleanup = true) override { inner->removeChild(child, withCleanup); }
    void removeAllChildren(bool withCleanup = true) override { inner->removeAllChildren(withCleanup); }
    const Children& getChildren() const override { return inner->getChildren(); }
    void setContentSize(Size value) override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void onDescendantTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    // Brings the inner container's size up to date, before that is relied on.
    virtual void arrange() {}

private:
    int axis() const { return direction == Direction::Horizontal ? 0 : 1; }
    float lowestOffset() const;
    float offsetAt(float percent) const;
    void setOffset(float offset);
    void glideTo(float offset, float seconds, Ease ease);
    void stopGliding();
    void drag(TouchPhase phase, const Touch& touch);
    bool scrollByWheel(Vec2 notches);

    Node* inner;
    Direction direction = Direction::Vertical;
    bool dragging = false;
    float speed = 0;                  // points a second
    std::optional<float> wheelTarget; // where the wheel is taking the inner container
    std::chrono::steady_clock::time_point lastMove;
};

} // namespace engine
