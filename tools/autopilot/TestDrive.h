#pragma once

#include "engine/Object.h"

#include <map>
#include <string>

class Autopilot;
class GameContentLayer;
class GameScene;
class PlayerCar;

struct CarSetup {
    std::string vehicleId = "jeep";
    float upgrades = 0; // from 0, stock, to 1, every upgrade at its last level
    // Upgrade id to the level, from 0, that it has instead.
    std::map<std::string, int> levels;
};

// One real race, alone, in a game that has finished loading. Each starts from the career that the first one found,
// with no runs of earlier drives, so that the same setup drives the same way whatever came before. The career is
// given the car, and the race becomes the running scene, in its countdown. Frames take 1/60 s and are not drawn.
class TestDrive {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // Throws std::runtime_error for an unknown level or vehicle.
    TestDrive(const std::string& levelId, const CarSetup& setup);
    ~TestDrive();

    GameContentLayer& race() const;
    PlayerCar& car() const;
    // Neither waiting to start nor under way.
    bool isOver() const;

    static void runFor(float seconds);
    void runFrame(Autopilot& pilot);
    // False when the run ended, or the race clock passed the limit, before the car got there.
    bool driveTo(Autopilot& pilot, float x, float limitSeconds);

private:
    engine::Handle<GameScene> scene;
};
