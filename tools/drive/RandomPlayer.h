#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <random>

class GameSession;

// Does at random whatever a player and a phone can do to the game. One seed plays the same way every time.
class RandomPlayer {
public:
    RandomPlayer(GameSession& session, std::uint32_t seed) : game(session), random(seed) {}

    // For about so many seconds of game time. Throws std::runtime_error on a content error, a missing asset, a negative
    // balance, or when it has not found its way back to the main menu for too long.
    void play(float seconds);

private:
    struct Move {
        int weight;
        void (RandomPlayer::*make)();
    };

    void makeMove();
    // True when it typed a name into the prompt that waits for one.
    bool answerNamePrompt();
    void check();
    void wait(float seconds);
    float between(float low, float high) { return std::uniform_real_distribution(low, high)(random); }
    engine::Vec2 anyPoint();

    void tapWidget();
    void tapTwice();
    void tapAnywhere();
    void drag();
    void pressBack();
    void pressKey();
    void type();
    void drive();
    void leaveForAWhile();
    void toggleServer();

    GameSession& game;
    std::mt19937 random;
    engine::Vec2 lastTap;
    float elapsed = 0;    // seconds
    float lastAtHome = 0; // seconds
    bool serverRuns = true;
};
