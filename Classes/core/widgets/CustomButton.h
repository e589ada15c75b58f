#pragma once

#include "engine/ui/Button.h"

// Every button of a layout. It pops up while it is pressed and clicks when it is let go; only one is down at a time;
// and a drag hands the touch to whatever scrolls behind it.
class CustomButton : public engine::Button {
public:
    // Points that a touch may move and still be a press.
    static constexpr float kDragDistance = 32;
    static inline int numButtonsDown = 0;

    static CustomButton* create() { return engine::makeAndInit<CustomButton>(); }
    bool init();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onExit() override;

    bool allowMultiTouch = false;
    bool dragCancel = true;
    bool playSound = true;
    std::string clickSound = "menu-click";

protected:
    void onPressedState() override;
    void onNormalState() override;

private:
    void keepTouches(bool keep);

    bool pressed = false;
    bool tracking = false;
    float restScaleX = -1;
    float restScaleY = -1;
};
