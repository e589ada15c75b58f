/*
 * Covers a scene change with a card, swaps the scenes behind it and then shows an interstitial ad.
 * The transition quiets the outgoing scene and the audio, and once the card has settled it
 * exchanges the scenes and asks for the ad. The ad's end, the card's removal and a card that fails
 * to load all lead to close, which ends the break.
 */
#include "ui/menus/popups/CommercialBreakLayer.h"

#include "core/audio/AudioManager.h"
#include "core/scenes/TransitionManager.h"
#include "core/screens/Screen.h"
#include "engine/Display.h"
#include "engine/actions/Actions.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "platform/AdManager.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "commercial_break.csb";
constexpr float kShownSeconds = 19.0f / 12;
constexpr float kFallbackCloserSeconds = 5;

} // namespace

bool CommercialBreakLayer::init()
{
    Node* card = loadLayout(kLayout);
    if (!card)
        return false;
    card->setAnchorPoint({0.5f, 0.5f});
    // Fits the height alone: a card 640 high on a screen of 960 is scaled by 1.5, and its width
    // follows from that.
    card->setScale(visibleSize().height / card->getContentSize().height);
    card->setPosition(visibleSize().center());
    addChild(card);
    return true;
}

void CommercialBreakLayer::show(std::function<void()> onShown)
{
    playTimeline(this, kLayout, "show");
    runAction(act::after(kShownSeconds, std::move(onShown)));
    // Until this delay has run the panel has no handler here, so earlier taps don't cut the break
    // short.
    runAction(act::after(kFallbackCloserSeconds, [this] {
        onClick(this, "Panel_3", [this] {
            engine::log("Commercial break fallback closer clicked...");
            removeFromParent();
        });
    }));
}

void InterstitialTransition::onEnter()
{
    Transition::onEnter();
    input().setEnabled(true);
    getIncoming()->setVisible(false);
    getOutgoing()->unscheduleAll();
    getOutgoing()->stopAllActions();
    getOutgoing()->pause();
    AudioManager::getInstance()->stopAllEffects();
    AudioManager::getInstance()->pauseAudio();

    CommercialBreakLayer* card = CommercialBreakLayer::create();
    if (!card) {
        close("Commercial break closing, manual fallback");
        return;
    }
    addChild(card);
    card->show([this] { onShown(); });
    // The fallback closer ends the break through here, by removing the card.
    card->setOnExit([this] { close("Commercial break closing, manual fallback"); });
    AudioManager::getInstance()->playEffect("scene-transition");
}

void InterstitialTransition::onShown()
{
    hideOutgoingShowIncoming();
    AdManager::getInstance()->showInterstitial(guarded([this] { close("Commercial break closing, AdManager"); }));
}

void InterstitialTransition::close(const char* logLine)
{
    // exchange gives the old value, so the first caller passes and later ones return before the
    // audio and the transition are touched again.
    if (std::exchange(finished, true))
        return;
    log("%s", logLine);
    AudioManager::getInstance()->resumeAudio();
    finish();
}

void offerCommercialBreaks()
{
    TransitionManager::commercialBreak = {
        .isDue = [] { return AdManager::getInstance()->hasInterstitialAvailable(); },
        .createTransition = [](Scene* scene) -> Scene* { return InterstitialTransition::create(scene); },
    };
}
