/*
 * Animates a button's scale on press and release, and gives up its touch once that has been
 * dragged too far. The pressed and normal states start the animations and keep the count of
 * buttons down, which all buttons share. The touch handlers decide whether a touch still belongs
 * to the button, and tracking records the answer.
 */
#include "core/widgets/CustomButton.h"

#include "core/audio/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

constexpr float kPressedGrowth = 0.1f;

float draggedDistance(const Touch& touch)
{
    return glm::distance(touch.location, touch.startLocation);
}

} // namespace

bool CustomButton::init()
{
    setPressedZoom(0);
    return true;
}

void CustomButton::onPressedState()
{
    Button::onPressedState();
    // Taken at the first press only; a later press may come while the button is still springing
    // back, with a scale that is not its own.
    if (restScaleX < 0) {
        restScaleX = getScaleX();
        restScaleY = getScaleY();
    }
    if (!pressed && !hasPressedImage()) {
        ++numButtonsDown;
        pressed = true;
        stopAllActions();
        runAction(act::scaleTo(0.1f, Vec2(restScaleX, restScaleY) + kPressedGrowth, ease::quinticOut));
    }
    tracking = true;
}

void CustomButton::onNormalState()
{
    Button::onNormalState();
    // Only a press that was counted is taken back, so repeated calls, such as the one from onExit,
    // cannot lower numButtonsDown twice.
    if (!std::exchange(pressed, false))
        return;
    --numButtonsDown;
    stopAllActions();
    runAction(act::scaleTo(0.5f, Vec2(restScaleX, restScaleY), ease::elasticOut()));
}

void CustomButton::keepTouches(bool keep)
{
    tracking = keep;
    setSwallowTouches(keep);
    setPropagateTouches(!keep);
}

bool CustomButton::onTouchBegan(const Touch& touch)
{
    if (pressed)
        return true;
    if (!allowMultiTouch && numButtonsDown > 0)
        return false;
    if (dragCancel) {
        // A touch sent out again after a drag may reach a button when it has already moved too
        // far; declining it leaves it to others.
        if (draggedDistance(touch) >= kDragDistance)
            return false;
        keepTouches(true);
    }
    return Button::onTouchBegan(touch);
}

void CustomButton::onTouchMoved(const Touch& touch)
{
    if (!tracking)
        return;
    if (!dragCancel || draggedDistance(touch) <= kDragDistance) {
        Button::onTouchMoved(touch);
        return;
    }
    // The press is cancelled while the button still has the touch. Swallowing must be off before
    // the touch is sent out again, or the button would keep it from those behind. With tracking
    // off, later moves are ignored and its end makes no click.
    onTouchCancelled(touch);
    keepTouches(false);
    input().redispatchBegan(touch);
}

void CustomButton::onTouchEnded(const Touch& touch)
{
    if (playSound && tracking)
        AudioManager::getInstance()->playEffect(clickSound);
    Button::onTouchEnded(touch);
}

void CustomButton::onExit()
{
    Button::onExit();
    onNormalState();
    // Its way back may be cleaned up before it runs, and a cached scene would show the button grown.
    if (restScaleX >= 0 && getRunningActionCount() > 0)
        setScale(restScaleX, restScaleY);
}
