/*
 * Decides by the direction of a drag whether the list scrolls or the touch goes on to others.
 * While passHorizontalDrags is off the state stays None and touches go straight to ListView.
 */
#include "core/widgets/CustomListView.h"

#include "core/widgets/CustomButton.h"
#include "engine/input/Input.h"

using namespace engine;

void CustomListView::decide(const Touch& touch)
{
    const Vec2 moved = glm::abs(touch.location - touch.startLocation);
    // Sideways is checked first, so a touch that moved 40 across and 50 up is handed on.
    if (moved.x > CustomButton::kDragDistance)
        dragState = DragState::HandedOn;
    else
        dragState = moved.y > CustomButton::kDragDistance ? DragState::Scrolling : DragState::Undecided;
    setSwallowTouches(dragState != DragState::HandedOn);
    setPropagateTouches(dragState == DragState::HandedOn);
}

bool CustomListView::onTouchBegan(const Touch& touch)
{
    // A touch that is sent out again has already moved, so it may be decided as it begins. If it
    // was handed on, the list declines it here.
    if (passHorizontalDrags)
        decide(touch);
    return dragState != DragState::HandedOn && ListView::onTouchBegan(touch);
}

void CustomListView::onTouchMoved(const Touch& touch)
{
    // Decided once per touch. Until then the moves are held back from ListView, and after a
    // hand-over they no longer reach it.
    if (dragState == DragState::Undecided) {
        decide(touch);
        if (dragState == DragState::HandedOn)
            input().redispatchBegan(touch);
    }
    if (!passHorizontalDrags || dragState == DragState::Scrolling)
        ListView::onTouchMoved(touch);
}
