#pragma once

#include "progress/RaceResultItem.h"

#include <vector>

class GameContentLayer;
enum class GameState;

// The player's place among the ghosts, while driving and at the end. Places count from 1.
class RaceStatusTracker {
public:
    void init(GameContentLayer* raceLayer, float intervalSeconds);
    void gameStateChanged(GameState state);
    // Called at the interval while the race runs. Places are worked out on demand, so it has nothing to do.
    void tick() {}

    int getPositionDuringRace() const;
    int getRaceFinishPosition() const;
    // Best first. Built by the first call and never again. A tournament table holds the player's best, not this run.
    const std::vector<RaceResultItem>& getRaceFinishResults(bool tournament);

private:
    RaceResultItem playerResult(bool tournament) const;

    bool finishHandled = false;
    bool started = false;
    int runnableId = -1;
    float tickInterval = 0;
    GameContentLayer* layer = nullptr;
    std::vector<RaceResultItem> results;
};
