// Texts that pop up over the race. Times are seconds.

#include "race/GameUiLayer.h"

#include "core/screens/Screen.h"
#include "engine/actions/Actions.h"
#include "race/GameContentLayer.h"

using namespace engine;

namespace {

// Fractions of the screen.
constexpr Vec2 kAirtimePlace{0.7f, 0.5f};
// Multiplied by the size of the layer in createText, so the texts keep their relative places on
// any screen shape.
constexpr Vec2 kWheeliePlace{0.5f, 0.6f};
constexpr Vec2 kFlipPlace{0.3f, 0.5f};
constexpr Vec2 kLevelUpPlace{0.5f, 0.2f};
constexpr Vec2 kNewRecordPlace{0.5f, 0.7f};

constexpr float kFadeTime = 0.2f;
constexpr float kLingerTime = 0.7f;
// The scale burst leaves behind. popInStatus starts at 0.5 * 1.55 = 0.775 and shrinks by 0.8 to
// 0.62, while a text from setStatusText after a burst shows at 0.5.
constexpr float kStatusRestScale = 0.5f;

// Degrees.
struct Swing {
    // A start angle and a turn, not two angles: the default ends at -60 + 50 = -10 degrees, and
    // the level-up text goes from -10 to 10.
    float from = -60;
    float by = 50;
};

// The label swings in, grows for a while, and then does the rest.
template <class... Rest>
void announce(Label* label, Swing swing, float growTime, Rest... rest)
{
    // Labels are reused, so an old fade is stopped and the scale, opacity and angle it left are
    // reset. Without a rest, the label stays on screen, grown to 1.2, until something fades it.
    label->stopAllActions();
    label->setVisible(true);
    label->setScale(1);
    label->setOpacity(0);
    label->setRotation(swing.from);
    label->runAction(act::sequence(act::spawn(act::fadeIn(kFadeTime), act::rotateBy(kFadeTime, swing.by)),
                                   act::scaleBy(growTime, 1.2f), std::move(rest)...));
}

void showTimedTrick(Label* label, const std::string& text, bool restart, float growTime)
{
    // Between restarts only the text changes, so a running count does not set off the swing or the
    // sound again.
    if (restart) {
        announce(label, {}, growTime);
        playSound("bonus-score");
    }
    label->setText(text);
}

// The label may not exist yet, since a trick can outlast its race.
void fadeAway(Label* label, float delay)
{
    if (label)
        label->runAction(act::sequence(act::delay(delay), act::fadeOut(kFadeTime)));
}

// The callback keeps a bare pointer, so the action has to run on the status node itself, as both
// callers do. Resetting the scale after hiding keeps the jump out of sight.
ActionPtr burst(Node* status)
{
    return act::sequence(act::spawn(act::scaleBy(0.15f, 1.2f), act::fadeOut(0.15f)), act::hide(),
                         act::call([status] { status->setScale(kStatusRestScale); }));
}

} // namespace

Label* GameUiLayer::createText(Vec2 relative)
{
    Label* label = Label::create("", "Font/AGENCYB.TTF", 60);
    label->setAlignment(TextAlign::Center);
    label->setOutline(withAlpha(kBlack), 2);
    // On a layer of 1280 by 720, {0.7, 0.5} becomes (896, 360).
    label->setPosition(relative * getContentSize().toVec());
    // In the layout, so that the pause menu covers it.
    root->addChild(label);
    return label;
}

// Takes the pointer by reference so that the member itself is filled on first use. Later calls
// return the same label, and their place is ignored.
Label* GameUiLayer::textAt(Label*& label, Vec2 relative)
{
    if (!label)
        label = createText(relative);
    return label;
}

void GameUiLayer::updateAirtimeText(const std::string& text, bool restart)
{
    showTimedTrick(textAt(airtimeText, kAirtimePlace), text, restart, 2);
}

void GameUiLayer::updateWheelieText(const std::string& text, bool restart)
{
    showTimedTrick(textAt(wheelieText, kWheeliePlace), text, restart, 1);
}

void GameUiLayer::updateFlipText(const std::string& text)
{
    // Ends by itself after 0.2 + 1 + 0.2 = 1.4 s, unlike the airtime and wheelie texts, which wait
    // for their hide call. textAt has filled flipText by the time the text is set.
    announce(textAt(flipText, kFlipPlace), {}, 1, act::fadeOut(kFadeTime), act::hide());
    flipText->setText(text);
}

void GameUiLayer::levelUpText(const std::string& text, bool restart)
{
    textAt(levelText, kLevelUpPlace)->setText(text);
    // The text above is refreshed on every call, but only a restart plays the animation, which
    // lasts 0.2 + 2 + 1 = 3.2 s.
    if (restart)
        announce(levelText, {-10, 20}, 2, act::fadeOut(1));
}

void GameUiLayer::hideAirtimeText()
{
    // The final value can be read for 0.7 s before it fades. A new airtime within that time
    // cancels the fade, because announce stops all actions.
    fadeAway(airtimeText, kLingerTime);
}

void GameUiLayer::hideWheelieText()
{
    fadeAway(wheelieText, kLingerTime);
}

void GameUiLayer::hideFlipText()
{
    fadeAway(flipText, 0);
}

void GameUiLayer::hideLevelUpText()
{
    fadeAway(levelText, 0);
}

void GameUiLayer::showNewRecord()
{
    playSound("new-record");
    // A label of its own for each call, which removes itself when done, so no member refers to it.
    Label* label = createText(kNewRecordPlace);
    label->setText(localized("NEW RECORD!"));
    announce(label, {}, 2, act::fadeOut(1), act::removeSelf());
}

void GameUiLayer::showLevelFinished()
{
    addFullScreenLayout(this, "level_finished.csb");
}

void GameUiLayer::setStatusText(const std::string& text)
{
    // Fades in only from hidden, so replacing a visible text does not make it flicker.
    if (!statusText->isVisible()) {
        statusText->setVisible(true);
        statusText->setOpacity(0);
        statusText->runAction(act::fadeIn(0.5f));
    }
    statusText->setText(text);
}

void GameUiLayer::popInStatus(const std::string& text)
{
    // Also stops a burst still waiting from an earlier message, which would otherwise hide the new
    // text too soon.
    statusText->stopAllActions();
    statusText->setText(text);
    statusText->setVisible(true);
    statusText->setOpacity(0);
    statusText->setScale(kStatusRestScale * 1.55f);
    statusText->runAction(act::spawn(act::fadeIn(0.1f), act::scaleBy(0.1f, 0.8f)));
}

void GameUiLayer::showStartIndicatorMessage(const std::string& text)
{
    popInStatus(text);
    // Runs alongside the pop-in, not after it: the burst starts 1.1 s after the message appears
    // and has hidden it by 1.25 s.
    statusText->runAction(act::sequence(act::delay(1.1f), burst(statusText)));
}

void GameUiLayer::showDistanceStart()
{
    // The state is looked at when the delay ends, so a player who drives off within 0.4 s does not
    // get the message.
    runAction(act::after(0.4f, [this] {
        if (layer->getGameState() != GameState::Running)
            popInStatus(localized("DRIVE AS FAR AS YOU CAN"));
    }));
}

void GameUiLayer::hideDistanceStart()
{
    // The message may never have appeared, in which case there is nothing to burst. The pause
    // button is shown either way.
    if (statusText->isVisible())
        statusText->runAction(burst(statusText));
    pauseButton->setVisible(true);
}
