#pragma once

#include "engine/Object.h"
#include "race/tricks/AirtimeTrick.h"

#include <vector>

class GameUiLayer;
class JsonParser;

// A trick that pays on every tick for as long as it lasts, and rises through levels.
class TimedTrick {
public:
    enum class TimedTrickType { Airtime, Wheelie };

    TimedTrick(const JsonParser& parser, const char* tickKey, const char* levelsKey, TimedTrickType trickType);

    void setGameUiLayer(GameUiLayer* layer);
    // `duration` is how long the trick has lasted, 0 when it is not being done. Returns the coins earned.
    int updateTrick(float dt, float duration);

private:
    void updateUi(const std::string& text, bool first);
    void hide();

    std::vector<AirtimeTrick> tricks;
    engine::Weak<GameUiLayer> hud;
    TimedTrickType type;
    float tickLength = 0;
    int level = -1;
    float timer = 0;
    int ticks = 0;
    int total = 0;
};
