// From touches and keys to the three controls.

#include "race/GameUiLayer.h"

#include "content/GameData.h"
#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "race/GameContentLayer.h"
#include "race/intro/RaceIntroLayer.h"
#include "vehicles/PlayerCar.h"

using namespace engine;

namespace {

// Fractions of the screen's height, from the top.
constexpr float kControlsFrom = 0.25f;
constexpr float kBoostUntil = 0.65f;

// Measured in race time, as controlButtonDown takes it from the layer.
constexpr float kDoubleTapTime = 0.3f; // seconds
constexpr std::array kControlHints{"throttleInfo", "brakeInfo"};
// By ButtonType.
constexpr std::array kControlPictures{"game/pedal-gas", "game/pedal-brake", "game/button-boost"};

bool boostEnabled()
{
    return GameData::getInstance()->boostEnabled;
}

// Keys without a control, and Up while boost is disabled, give None, which the press and release
// handlers ignore.
ButtonType controlFor(Key key)
{
    switch (key) {
    case Key::Right:
        return ButtonType::Gas;
    case Key::Left:
        return ButtonType::Brake;
    case Key::Up:
        return boostEnabled() ? ButtonType::Boost : ButtonType::None;
    default:
        return ButtonType::None;
    }
}

} // namespace

void GameUiLayer::listenToInput()
{
    // Keeps the first press from counting as a double tap: at race time 0 the gap is 0 - (-1) = 1
    // s, well over 0.3.
    control(ButtonType::Gas).lastPressTime = -1;
    control(ButtonType::Brake).lastPressTime = -1;

    // Wraps a handler for one touch into one for a group. The flag is tested at every event, so
    // the listeners can stay registered after input has been switched off.
    const auto forEachTouch = [this](auto handle) {
        return [this, handle](std::span<const Touch> touches) {
            if (listening)
                std::ranges::for_each(touches, handle);
        };
    };
    addMultiTouchListener({
        .began = forEachTouch([this](const Touch& t) { controlButtonDown(viewPosToControl(t.getLocationInView())); }),
        .moved = forEachTouch([this](const Touch& t) { touchMoved(t); }),
        .ended = forEachTouch([this](const Touch& t) { controlButtonUp(viewPosToControl(t.getLocationInView())); }),
    });
    addKeyListener({.pressed = [this](KeyEvent& event) { onKeyPressed(event); },
                    .released = [this](KeyEvent& event) { onKeyReleased(event); }});
}

void GameUiLayer::removeInputListeners()
{
    listening = false;
}

ButtonType GameUiLayer::viewPosToControl(Vec2 viewPos) const
{
    const Size screen = getContentSize();
    // On a screen 720 high, the top 180 points belong to no control. Below that, the right half is
    // gas; the left half is boost down to 468, if enabled, and brake from there on.
    if (viewPos.y < kControlsFrom * screen.height)
        return ButtonType::None;
    if (viewPos.x > screen.width / 2)
        return ButtonType::Gas;
    return boostEnabled() && viewPos.y < kBoostUntil * screen.height ? ButtonType::Boost : ButtonType::Brake;
}

void GameUiLayer::touchMoved(const Touch& touch)
{
    const ButtonType now = viewPosToControl(touch.getLocationInView());
    const ButtonType before = viewPosToControl(touch.getPreviousLocationInView());
    // A finger that wobbles on a pedal is not tapping it.
    if (now == before) {
        // Goes straight to setHeld, because controlButtonDown would also note a press time and
        // could report a double tap.
        setHeld(now, true);
        return;
    }
    if (before != ButtonType::Boost)
        controlButtonUp(before);
    // Sliding onto another control counts as a fresh press of it, including for double taps.
    controlButtonDown(now);
}

void GameUiLayer::setHeld(ButtonType button, bool held)
{
    // None has to be ruled out before control() is asked for it. The exchange stores the new state
    // and returns the old one; if they are equal, the picture is left as it is.
    if (button == ButtonType::None || std::exchange(control(button).held, held) == held)
        return;
    // The enum value is the index, so the table must keep the order of ButtonType. Gas held down
    // gives "game/pedal-gas-pressed.png".
    const std::string picture = kControlPictures.at(static_cast<std::size_t>(button));
    control(button).picture->setImage(picture + (held ? "-pressed.png" : "-normal.png"));
    // Only gas can reach the exchange, so pressing the brake first leaves the hints up. They are
    // hidden once, at the first press of gas.
    if (button == ButtonType::Gas && !std::exchange(firstGasPressed, true))
        hideControlsInfo();
}

void GameUiLayer::controlButtonDown(ButtonType button)
{
    if (button == ButtonType::None)
        return;
    setHeld(button, true);
    const float now = layer->getRaceTime();
    // Presses at 4.0 and 4.2 s are 0.2 s apart and count as a double tap. The new time is stored
    // at every press, so a third one at 4.4 s counts again.
    if (now - std::exchange(control(button).lastPressTime, now) < kDoubleTapTime)
        layer->getPlayerCar()->doubleTap(button);
}

void GameUiLayer::controlButtonUp(ButtonType button)
{
    setHeld(button, false);
}

void GameUiLayer::onKeyPressed(KeyEvent& event)
{
    if (inputBlocked || !listening)
        return;
    // Any key skips the intro, even one without a control, unless the pause menu is open. The same
    // press then still goes to its control.
    if (raceIntro && !pausePopup)
        raceIntro->skipIntro();
    controlButtonDown(controlFor(event.key));
}

void GameUiLayer::onKeyReleased(KeyEvent& event)
{
    if (inputBlocked || !listening)
        return;
    // The menu opens on release. Back maps to None, so the call below does nothing for it.
    if (event.key == Key::Back)
        showPauseMenu();
    controlButtonUp(controlFor(event.key));
}

void GameUiLayer::showControls()
{
    for (const char* name : {"brakePedal", "gasPedal", "playerStats", "distanceText"})
        setShown(root, name, true);
    // Boost and the metres depend on settings, so they are set apart from the parts that are shown
    // in every race.
    setShown(root, "boostButton", boostEnabled());
    setShown(root, "metersRoot", metersVisible);
}

void GameUiLayer::showControlsInfo()
{
    for (const char* name : kControlHints) {
        Node* hint = setShown(root, name, true);
        hint->setOpacity(0);
        hint->runAction(act::fadeIn(0.5f));
    }
    playTimeline(root, "gameuilayer.csb", "highlightControls");
}

void GameUiLayer::hideControlsInfo()
{
    // Takes back hints that are still due, so they cannot appear after gas was pressed. The
    // fade-in is stopped as well, or it would work against the fade-out.
    unschedule("delayedControlsInfo");
    for (const char* name : kControlHints) {
        Node* hint = findNode(root, name);
        hint->stopAllActions();
        hint->runAction(act::fadeOut(0.2f));
    }
}
