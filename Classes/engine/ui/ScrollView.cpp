/*
 * Scrolls an inner node behind a clipped window. Its position along the scrolling axis is the
 * offset, which setOffset() holds between lowestOffset() and 0. Drags, flings, the wheel and the
 * percent calls all move it that way, and at most one glide runs at a time. Touches on the view
 * and on its descendants meet in drag().
 */
#include "engine/ui/ScrollView.h"

#include "engine/actions/Actions.h"
#include "engine/io/Clock.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kGlideTag = 0x5C2011;
constexpr float kDragThreshold = 10; // points after which a touch on a child is no longer a click
constexpr float kFlingSeconds = 0.6f;
constexpr float kRestSeconds = 0.1f; // a finger that rested this long does not fling
// A notch of the wheel goes about as far as three lines of text, as elsewhere on a desktop.
constexpr float kWheelNotchPoints = 64;
constexpr float kWheelGlideSeconds = 0.15f;

} // namespace

ScrollView::ScrollView() : inner(Node::create())
{
    Node::addChild(inner, 0);
    setClipping(true);
    setTouchEnabled(true);
    addWheelListener({[this](Vec2 notches) { return scrollByWheel(notches); }});
}

void ScrollView::setInnerContainerSize(Size value)
{
    const float oldHeight = inner->getContentSize().height;
    inner->setContentSize(
        {std::max(value.width, getContentSize().width), std::max(value.height, getContentSize().height)});
    // Position plus height stays the same, so the top edge holds still: growing from 100 to 300 at
    // y = 0 gives y = -200.
    inner->setPositionY(inner->getPositionY() + oldHeight - inner->getContentSize().height);
    if (isTouchEnabled() && !dragging)
        setOffset(inner->getPosition()[axis()]);
}

void ScrollView::setContentSize(Size value)
{
    const Size old = getContentSize();
    const Size innerSize = inner->getContentSize();
    Widget::setContentSize(value);
    // The view's top edge has moved by this much, and the content follows it.
    inner->setPositionY(inner->getPositionY() + value.height - old.height);
    // A side on which there was nothing to scroll stays that way.
    setInnerContainerSize(
        {innerSize.width > old.width ? innerSize.width : 0, innerSize.height > old.height ? innerSize.height : 0});
}

float ScrollView::lowestOffset() const
{
    // A view of 100 over content of 300 gives -200; content that fits gives 0, which leaves
    // nothing to scroll.
    return std::min((getContentSize().toVec() - inner->getContentSize().toVec())[axis()], 0.0f);
}

float ScrollView::offsetAt(float percent) const
{
    const float fraction = percent > 0 ? std::min(percent / 100, 1.0f) : 0;
    // Vertically the lowest offset shows the top, so the fraction is reversed: with a lowest
    // offset of -200, 25 percent is -150 vertically and -50 horizontally.
    return lowestOffset() * (direction == Direction::Horizontal ? fraction : 1 - fraction);
}

void ScrollView::setOffset(float offset)
{
    Vec2 place = inner->getPosition();
    place[axis()] = std::clamp(offset, lowestOffset(), 0.0f);
    inner->setPosition(place);
}

void ScrollView::jumpToPercent(float percent)
{
    // The range depends on the inner size, so pending layout has to be done before the percent is
    // turned into an offset.
    arrange();
    stopGliding();
    setOffset(offsetAt(percent));
}

void ScrollView::scrollToPercent(float percent, float seconds, bool attenuated)
{
    arrange();
    glideTo(offsetAt(percent), seconds, attenuated ? ease::quinticOut : Ease());
}

void ScrollView::stopGliding()
{
    stopActionsByTag(kGlideTag);
    wheelTarget.reset();
}

void ScrollView::glideTo(float offset, float seconds, Ease ease)
{
    stopGliding();
    // Taken once, after the old glide has stopped; each step then mixes from this fixed start and
    // is clamped by setOffset().
    const float from = inner->getPosition()[axis()];
    runAction(act::sequence(act::tween(
                                seconds, [=, this](float t) { setOffset(glm::mix(from, offset, t)); }, std::move(ease)),
                            act::call([this] { wheelTarget.reset(); })),
              kGlideTag);
}

// Follows one touch from start to end. An end or a cancellation soon after the last move flings:
// at 500 points a second the glide goes 500 * 0.6 / 3 = 100 points, less at the edge.
void ScrollView::drag(TouchPhase phase, const Touch& touch)
{
    const auto now = clock::monotonic();
    const float elapsed = std::chrono::duration<float>(now - lastMove).count();
    const float offset = inner->getPosition()[axis()];
    if (phase == TouchPhase::Began) {
        stopGliding();
        dragging = true;
        speed = 0;
        lastMove = now;
    } else if (phase == TouchPhase::Moved && dragging) {
        // Measured in the view's own space, so the content keeps up with the finger when the view
        // is scaled.
        const float step = (convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previousLocation))[axis()];
        setOffset(offset + step);
        // Averaged with the earlier speed to even out jumps: from rest, 6 points in 1/60 s give
        // 180, not 360. The least time of 1/120 s keeps events that arrive together from dividing
        // by almost nothing.
        speed = glm::mix(speed, step / std::max(elapsed, 1.0f / 120), 0.5f);
        lastMove = now;
    } else if (std::exchange(dragging, false) && elapsed < kRestSeconds) {
        // A cubic ease-out starts at three times its mean speed.
        glideTo(std::clamp(offset + speed * kFlingSeconds / 3, lowestOffset(), 0.0f), kFlingSeconds, ease::cubicOut);
    }
}

// Down, or to the right, shows what lies further along. A wheel that turns only the other way moves a view that
// scrolls sideways, since most mice have no other.
bool ScrollView::scrollByWheel(Vec2 notches)
{
    if (!isTouchEnabled() || dragging)
        return false;
    arrange();
    const bool vertical = direction == Direction::Vertical;
    const float onward = vertical ? -notches.y : (notches.x != 0 ? notches.x : -notches.y);
    if (onward == 0 || lowestOffset() == 0)
        return false;
    // Quick notches add up because each starts from the running glide's target: from -200, two
    // notches down aim at -136 and then -72.
    const float from = wheelTarget.value_or(inner->getPosition()[axis()]);
    const float to = std::clamp(from + (vertical ? 1 : -1) * onward * kWheelNotchPoints, lowestOffset(), 0.0f);
    glideTo(to, kWheelGlideSeconds, ease::cubicOut);
    // Has to follow glideTo(), which clears the target when it stops the previous glide.
    wheelTarget = to;
    return true;
}

bool ScrollView::onTouchBegan(const Touch& touch)
{
    if (!Widget::onTouchBegan(touch))
        return false;
    drag(TouchPhase::Began, touch);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch)
{
    Widget::onTouchMoved(touch);
    drag(TouchPhase::Moved, touch);
}

void ScrollView::onTouchEnded(const Touch& touch)
{
    Widget::onTouchEnded(touch);
    drag(TouchPhase::Ended, touch);
}

void ScrollView::onTouchCancelled(const Touch& touch)
{
    Widget::onTouchCancelled(touch);
    drag(TouchPhase::Cancelled, touch);
}

void ScrollView::onDescendantTouch(TouchPhase phase, Widget& sender, const Touch& touch)
{
    if (!isTouchEnabled()) {
        Widget::onDescendantTouch(phase, sender, touch);
        return;
    }
    // Past the threshold the child loses the touch. drag() runs before that too, so the content
    // follows from the first move.
    if (phase == TouchPhase::Moved && std::abs((touch.location - touch.startLocation)[axis()]) > kDragThreshold)
        releaseTouch(sender);
    drag(phase, touch);
}

} // namespace engine
