#pragma once

#include "engine/scene/Node.h"

// The card that covers the screen before an interstitial ad.
class CommercialBreakLayer : public engine::Node {
public:
    static CommercialBreakLayer* create() { return engine::makeAndInit<CommercialBreakLayer>(); }
    bool init();

    // Calls back when the card has settled. Should no ad end the break, a tap can, a few seconds later.
    void show(std::function<void()> onShown);
};
