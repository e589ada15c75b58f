#pragma once

#include "engine/scene/Layer.h"

class GameContentLayer;

// The buttons of a replay that is being watched. They fade away, and come back on a touch.
class WatchReplayUi : public engine::Layer {
public:
    static WatchReplayUi* create(GameContentLayer* layer) { return engine::makeAndInit<WatchReplayUi>(layer); }
    bool init(GameContentLayer* raceLayer);

private:
    engine::ActionPtr fadeAfter(float seconds);
    void wake();
    void togglePause();
    void nextSpeed();

    GameContentLayer* layer = nullptr;
    bool paused = false;
    std::size_t speedStep = 1;
};
