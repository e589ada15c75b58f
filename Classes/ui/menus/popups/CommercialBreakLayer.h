#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Transition.h"

// The card that covers the screen before an interstitial ad.
class CommercialBreakLayer : public engine::Node {
public:
    static CommercialBreakLayer* create() { return engine::makeAndInit<CommercialBreakLayer>(); }
    bool init();

    // Calls back when the card has settled. Should no ad end the break, a tap can, a few seconds later.
    void show(std::function<void()> onShown);
};

// Ends when its ad closes, or when the player closes the break.
class InterstitialTransition : public engine::Transition {
public:
    static InterstitialTransition* create(Scene* scene) { return engine::make<InterstitialTransition>(0.15f, scene); }
    using Transition::Transition;
    void onEnter() override;

private:
    void onShown();
    // Once, by whichever way comes first.
    void close(const char* logLine);

    bool finished = false;
};

// Gives the scene changes their commercial break: the application calls it at launch; a second call changes nothing.
void offerCommercialBreaks();
