#pragma once

#include <functional>

class GameContentLayer;

// A new player is asked for a name and given a first reward: after the tutorial, or before a challenge that came first.

bool isNewPlayer();

struct WelcomeSteps {
    std::function<void()> profileShown;
    std::function<void()> profileClosed;
    std::function<void()> done;
};

// Queues both over the race, whose keys are off meanwhile. A player who has had the reward only sees the profile.
// Any step may be empty.
void welcomePlayer(GameContentLayer* layer, WelcomeSteps steps);
