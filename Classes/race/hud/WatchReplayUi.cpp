/*
 * Runs the controls shown over a replay: leaving it, pausing it and stepping through its speeds. A
 * touch on the panel, like a press of pause or speed, ends in wake(), which restarts one action
 * sequence: fade in, enable the buttons, wait, fade out, disable them. The pause flag and the
 * speed index are kept here and pushed to the race layer on each change.
 */
#include "race/hud/WatchReplayUi.h"

#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "race/GameContentLayer.h"

using namespace engine;

namespace {

constexpr std::array kSpeeds{0.5f, 1.0f, 2.0f, 4.0f};
// Seconds.
constexpr float kFirstShowing = 3;
constexpr float kLaterShowing = 4;
constexpr float kFadeInTime = 0.3f;
constexpr float kFadeOutTime = 0.5f;

} // namespace

bool WatchReplayUi::init(GameContentLayer* raceLayer)
{
    layer = raceLayer;
    if (!addFullScreenLayout(this, "watch_replay.csb"))
        return false;
    runAction(fadeAfter(kFirstShowing));

    const auto leave = [this] { layer->restartRace(false, false, false); };
    onClick(this, "exit", leave);
    onBackKey(this, leave);
    onClick(this, "pause", [this] { togglePause(); });
    onClick(this, "speed", [this] { nextSpeed(); });
    findNode<Widget>(this, "panel")->setOnTouch([this](Widget::TouchPhase phase, const Touch&) {
        if (phase == Widget::TouchPhase::Began)
            wake();
    });
    return true;
}

ActionPtr WatchReplayUi::fadeAfter(float seconds)
{
    return act::sequence(act::delay(seconds), act::fadeOut(kFadeOutTime),
                         act::call([this] { findNode<Widget>(this, "buttons")->setEnabled(false); }));
}

void WatchReplayUi::wake()
{
    // Drops a fade-out that is still running, whose last call would otherwise disable the buttons
    // just after they came back.
    stopAllActions();
    runAction(act::sequence(act::fadeIn(kFadeInTime),
                            act::call([this] { findNode<Widget>(this, "buttons")->setEnabled(true); }),
                            fadeAfter(kLaterShowing)));
}

void WatchReplayUi::togglePause()
{
    paused = !paused;
    layer->setPaused(paused);
    setPicture(this, "pause",
               paused ? "ui/panelkit/buttons/icon-resumeplay.png" : "ui/panelkit/buttons/icon-pause.png");
    wake();
}

void WatchReplayUi::nextSpeed()
{
    // Wraps round: from the initial index 1 (speed 1) the presses give 2, 4, 0.5 and then 1 again.
    speedStep = (speedStep + 1) % kSpeeds.size();
    layer->setTimeScale(kSpeeds[speedStep]);
    setText(this, "speedText", Utils::to_string(kSpeeds[speedStep]));
    wake();
}
