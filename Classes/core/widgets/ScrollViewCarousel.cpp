/*
 * Scrolls a row of items so that one comes to rest in the middle, and poses each by its distance
 * from there. Touches do not move the container: they add to pendingDrag or set snapTarget, and
 * update works both off frame by frame. update also makes the item nearest the centre the selected
 * one and reports a change. snapTarget is a share of the scroll range from 0 to 1, and a negative
 * one means that there is no target.
 */
#include "core/widgets/ScrollViewCarousel.h"

#include "core/audio/AudioManager.h"
#include "engine/io/Clock.h"

#include <algorithm>
#include <numbers>

using namespace engine;

namespace {

constexpr float kSwipePoints = 32;
constexpr float kSwipeSeconds = 0.6f;
constexpr float kTapPoints = 30;
constexpr float kTapSeconds = 0.2f;
constexpr int kCenterZOrder = 1000;

// 0 near the centre, 1 from that reach on.
float remoteness(float distance, float reach)
{
    // Flat at both ends: up to a tenth of the reach it is 0, and at 0.55 of it smoothstep gives
    // 0.5 and the sine 0.71.
    return std::sin(Utils::smoothstep(distance, 0.1f * reach, reach) * std::numbers::pi_v<float> / 2);
}

} // namespace

ScrollViewCarousel::ScrollViewCarousel(ScrollView* view, float widthOfItem, float overlap)
    : scrollView(view),
      touchListener(view->addTouchListener({.began = [this](const Touch&) { return onTouchBegan(); },
                                            .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                                            .ended = [this](const Touch& touch) { onTouchEnded(touch); },
                                            .cancelled = [this](const Touch&) { scrollToItem(selectedItem, true); }})),
      items(view->getChildren()), spacing(overlap), itemWidth(widthOfItem)
{
    view->setDirection(ScrollView::Direction::Horizontal);
    // The view's own scrolling is off, since the listener above does the dragging and both would
    // move the container.
    view->setTouchEnabled(false);
    view->setPropagateTouches(true);
    view->setSwallowTouches(false);
    layout();
    if (items.size() >= 2)
        jumpToItem(0);
}

ScrollViewCarousel::~ScrollViewCarousel()
{
    // The listener's callbacks hold this and must not outlive it.
    scrollView->removeTouchListener(touchListener);
}

void ScrollViewCarousel::addItem(Node* item)
{
    // A plain position by index, which layout later turns into the final one. The size must be
    // read before the item is added to the list.
    item->setPositionX(items.size() * itemWidth);
    items.emplace_back(item);
    container()->addChild(item);
}

// Shifts the items from where they stand, so it counts on item i being at i * itemWidth and must
// not run twice on the same positions. With width 100 and spacing 0.2, item 2 goes from 200 to 200
// + 50 - 40 = 210.
void ScrollViewCarousel::layout()
{
    if (items.empty())
        return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPositionX(items[i]->getPositionX() + itemWidth / 2 - i * itemWidth * spacing);
        items[i]->setAnchorPoint({0.5f, 0});
    }
    scrollView->setInnerContainerSize(
        {items.back()->getPositionX() + itemWidth / 2, container()->getContentSize().height});
}

void ScrollViewCarousel::insertItemAt(Node* item, int index, bool animated)
{
    // Finishes an insertion that is still sliding, while insertionIndex still names its item.
    shiftItemsAfterInsertion(insertionLeft);
    item->setPositionX(itemWidth / 2 + index * itemStep());
    item->setAnchorPoint({0.5f, 0});
    items.emplace(items.begin() + index, item);
    container()->addChild(item, kCenterZOrder);
    const Size size = container()->getContentSize();
    scrollView->setInnerContainerSize({size.width + itemStep(), size.height});

    // The items behind the new one still stand one step too far left. update slides them over, or
    // the call below moves them at once.
    insertionIndex = index;
    insertionLeft = itemStep();
    if (!animated)
        shiftItemsAfterInsertion(insertionLeft);
}

void ScrollViewCarousel::shiftItemsAfterInsertion(float points)
{
    insertionLeft -= points;
    for (std::size_t i = insertionIndex + 1; i < items.size(); ++i)
        items[i]->setPositionX(items[i]->getPositionX() + points);
}

// The container goes back to 0 so that new items start from the left end.
void ScrollViewCarousel::removeAllItems()
{
    container()->removeAllChildren();
    items.clear();
    container()->setPositionX(0);
}

float ScrollViewCarousel::fractionOf(int index) const
{
    // Item 2 of 5 is at 2 / 4 = 0.5. A single item would divide by zero and is at 0.
    return getItemCount() > 1 ? static_cast<float>(index) / (getItemCount() - 1) : 0;
}

float ScrollViewCarousel::scrollRange() const
{
    return container()->getContentSize().width - scrollView->getContentSize().width;
}

void ScrollViewCarousel::scrollToItem(int index, bool withSound)
{
    // Only sets the target; snap moves the container there over the next frames.
    snapTarget = fractionOf(index);
    if (withSound)
        AudioManager::getInstance()->playEffect(index == targetIndex ? "carousel-bounce" : "carousel-swipe");
    targetIndex = index;
}

void ScrollViewCarousel::jumpToItem(int index)
{
    snapTarget = fractionOf(index);
    scrollView->jumpToPercent(snapTarget * 100);
    if (index == selectedItem)
        return;
    // Set before the report, so that selectionChanged already finds the new index.
    selectedItem = targetIndex = index;
    selectionChanged(index);
}

int ScrollViewCarousel::getItemIndex(const Node* item) const
{
    const auto found = std::ranges::find(items, item, &Handle<Node>::get);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void ScrollViewCarousel::setScaleParams(float falloff, float distance, float base)
{
    scaleFalloff = falloff;
    scaleDistance = distance;
    scaleBase = base;
}

void ScrollViewCarousel::setRotateParams(float degrees, float distance)
{
    tiltDegrees = degrees;
    tiltDistance = distance;
}

bool ScrollViewCarousel::onTouchBegan()
{
    touchStart = clock::monotonic();
    // Stops a snap under way, so the row does not move on under the finger.
    snapTarget = -1;
    dragDistance = 0;
    return true;
}

void ScrollViewCarousel::onTouchMoved(const Touch& touch)
{
    float dx = touch.getDelta().x;
    // The container's x runs from -scrollRange() to 0. Beyond either end the drag counts half, so
    // a move of 10 pulls only 5.
    if (const float x = container()->getPositionX() + dx; x > 0 || x < -scrollRange())
        dx /= 2;
    pendingDrag += dx;
    snapTarget = -1;
    dragDistance += std::abs(dx);
}

void ScrollViewCarousel::scrollBy(int steps)
{
    // The lower bound is applied last: with no items the upper one is -1, and the result is still
    // 0.
    scrollToItem(std::max(std::min(selectedItem + steps, getItemCount() - 1), 0), true);
}

void ScrollViewCarousel::onTouchEnded(const Touch& touch)
{
    const Vec2 moved = touch.location - touch.startLocation;
    const float sideways = std::abs(moved.x);
    const float seconds = std::chrono::duration<float>(clock::monotonic() - touchStart).count();
    // A swipe to the left, with negative x, goes to the next item: -50 across and 10 up in 0.3
    // seconds is one step on. Slower or steeper drags settle on the selected item, which update
    // has kept nearest the centre.
    if (sideways >= kSwipePoints && seconds < kSwipeSeconds && sideways > std::abs(moved.y))
        scrollBy(moved.x < 0 ? 1 : -1);
    else
        scrollToItem(selectedItem, sideways >= kSwipePoints);

    // The tap limit of 30 points lies below the 32 of a swipe, so one touch cannot count as both.
    if (items.empty() || selectedItem < 0 || sideways >= kTapPoints || seconds >= kTapSeconds)
        return;
    const float fromCenter = touch.location.x - scrollView->convertToWorldSpace(scrollView->getAnchorPointInPoints()).x;
    if (std::abs(fromCenter) > scrollView->getContentSize().width / 2)
        scrollBy(fromCenter > 0 ? 1 : -1);
    else
        itemTapped(selectedItem);
}

// Places the items anew when the view's width has changed, and jumps so that the selected one
// stays in view.
void ScrollViewCarousel::fitPages()
{
    const float width = scrollView->getContentSize().width;
    if (width == itemWidth || items.empty())
        return;
    itemWidth = width;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setPositionX(itemWidth / 2 + i * itemStep());
    scrollView->setInnerContainerSize(
        {items.back()->getPositionX() + itemWidth / 2, container()->getContentSize().height});
    if (selectedItem >= 0)
        jumpToItem(selectedItem);
}

void ScrollViewCarousel::update(float dt)
{
    if (paged)
        fitPages();
    // The view's middle in the container's coordinates: with a view 640 wide and the container at
    // -300 it is 320 + 300 = 620.
    const float center = scrollView->getContentSize().width / 2 - container()->getPositionX();
    for (Node* item : items)
        poseItem(*item, item->getPositionX() - center);
    // Without items this finds the end and the index is 0, but the check for an empty list below
    // comes first.
    const auto nearest =
        std::ranges::min_element(items, {}, [=](const Node* item) { return std::abs(item->getPositionX() - center); });
    const int nearestIndex = static_cast<int>(nearest - items.begin());
    // Two item widths per second; the minimum keeps the last step from opening the gap too far.
    if (insertionLeft > 0)
        shiftItemsAfterInsertion(std::min(2 * itemWidth * dt, insertionLeft));

    if (items.empty())
        selectedItem = -1;
    else if (std::exchange(selectedItem, nearestIndex) != nearestIndex)
        selectionChanged(nearestIndex);

    snap(dt);
    if (std::abs(pendingDrag) > 0.01f) {
        // At 60 frames a second or fewer the whole drag is applied at once, at 120 half of what is
        // left per frame. The cap keeps a long frame from overshooting.
        const float step = pendingDrag * std::min(60 * dt, 1.0f);
        container()->setPositionX(container()->getPositionX() + step);
        pendingDrag -= step;
    }
}

void ScrollViewCarousel::poseItem(Node& item, float fromCenter) const
{
    const float distance = std::abs(fromCenter);
    const float away = remoteness(distance, scaleDistance);
    // Nearer items are drawn over those further out.
    item.setLocalZOrder(static_cast<int>(kCenterZOrder - distance));
    // At full distance away is 1: with base 1 and falloff 0.3 the scale is 0.7, the lift is gone
    // and the background is at half brightness, 127.
    item.setScale(scaleBase - away * scaleFalloff);
    item.setPositionY(centerLift - centerLift * away);
    if (Node* background = item.findDescendant("background")) {
        const auto grey = static_cast<std::uint8_t>((1 - away / 2) * 255);
        background->setColor({grey, grey, grey});
    }
    // The tilt has its own reach, and its sign flips at the centre so that both sides mirror each
    // other.
    item.setRotation(tiltDegrees * remoteness(distance, tiltDistance) * (fromCenter < 0 ? -1 : 1));
}

void ScrollViewCarousel::snap(float dt)
{
    if (snapTarget < 0)
        return;
    // Half of a range of 800 puts the container at -400.
    const float target = -snapTarget * scrollRange();
    const float x = container()->getPositionX();
    const bool arrived = std::abs(x - target) <= 1;
    // Covers a sixth of the remaining way per frame at 60 frames a second. That alone would only
    // creep closer, so within 1 point it lands on the target and the snap ends.
    container()->setPositionX(arrived ? target : glm::mix(x, target, std::min(10 * dt, 1.0f)));
    if (arrived)
        snapTarget = -1;
}
