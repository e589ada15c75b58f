#pragma once

#include "race/tricks/FlipTrick.h"
#include "race/tricks/TimedTrick.h"

#include <optional>

class GameContentLayer;

// Pays for air time, wheelies and flips, as "json/tricks.json" lists them.
class TrickManager {
public:
    static TrickManager* getInstance();
    TrickManager() { init(); }

    void init();
    void cleanup();
    void reload();

    void setGameContentLayer(GameContentLayer* raceLayer);
    void setGameUiLayer(GameUiLayer* uiLayer);
    void updateTricks(float dt);
    // `rotations` are those of the present jump, backwards positive.
    void updateFlips(int rotations, bool driverDown);

private:
    const FlipTrick* countFlip(int rotations, bool driverDown);
    void pay(int coins);

    std::optional<TimedTrick> airtime;
    std::optional<TimedTrick> wheelie;
    std::vector<FlipTrick> flips;
    std::vector<FlipTrick> backflips;
    FlipTrick neckflip;
    engine::Weak<GameContentLayer> layer;
    engine::Weak<GameUiLayer> hud;
    int lastFlipCount = 0;
};
