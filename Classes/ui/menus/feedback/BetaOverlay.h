#pragma once

#include "engine/scene/Layer.h"

class GameContentLayer;

// A feedback button for testers, to be laid over a race or any other screen.
class BetaOverlay : public engine::Layer {
public:
    // The race may be null.
    static BetaOverlay* create(GameContentLayer* raceLayer) { return engine::makeAndInit<BetaOverlay>(raceLayer); }
    bool init(GameContentLayer* raceLayer);

    void showFeedbackPopup();

private:
    void captureAndAsk();
    void afterCaptured(bool success);

    engine::Weak<GameContentLayer> race;
};
