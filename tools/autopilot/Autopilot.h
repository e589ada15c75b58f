#pragma once

// Drives the player's car through the HUD's pedals, as a player would. Tests, benchmarks, the scripted driver and the
// shipped ghosts use it; the game itself does not.

#include "core/Utils.h"

class GameContentLayer;
class PlayerCar;

class Autopilot {
public:
    // At skill 0 it dawdles and fluffs the start; at 1 it does its best. The same seed gives the same run.
    explicit Autopilot(float skill = 1, std::uint32_t seed = 1);
    // One who does nothing but hold the gas, from the countdown on.
    static Autopilot holdingTheThrottle();
    // Lets go of the gas on the ground above this speed, in m/s, where the skill would choose one.
    void keepTo(float metresPerSecond) { cruiseSpeed = metresPerSecond; }

    // Before every frame.
    void drive(GameContentLayer& race, float dt);
    // Lets go of both pedals.
    static void release(GameContentLayer& race);

private:
    enum class Pedal { None, Gas, Brake };

    static void press(GameContentLayer& race, Pedal pedal);
    Pedal choose(const GameContentLayer& race, float dt);
    Pedal steerInAir(const GameContentLayer& race) const;
    Pedal driveOnGround(const GameContentLayer& race) const;
    Pedal paceKicks(Pedal wanted, float dt);
    bool isBackingUp(const PlayerCar& car, float dt);
    bool isHesitating(float dt);

    float skill;
    bool onlyThrottle = false;
    Utils::Random random;
    float launchRpm;
    float cruiseSpeed; // m/s

    // All in seconds.
    float untilHesitation = 2;
    float hesitation = 0;
    float stuckTime = 0;
    float backUpTime = 0;
    float kickTime = 0;
};
