#pragma once

// The race that world and vehicle objects live in, as they see it: its simulation, its content, the ground, its state
// and its HUD. The race's own layer implements it; objects of this folder and of vehicles/ hold this and never the
// race itself.

#include "content/GameEnums.h"
#include "progress/missions/MissionRace.h"
#include "world/GameContentNode.h"
#include "world/RaceCar.h"

class Level;
class LevelBlock;
class LevelBlockManager;
class LevelDefinition;
class PhysicsSimulation;
class RaceHud;

namespace engine {
class Camera;
}

class RaceLayer : public MissionRace {
public:
    // Its parts
    virtual PhysicsSimulation* getSimulation() const = 0;
    // Where the world's nodes go.
    virtual GameContentNode* getContentNode() const = 0;
    virtual void addContent(engine::Node* node, int zOrder) = 0;
    // Null while the race is being set up, and once the HUD is gone.
    virtual RaceHud* getHud() const = 0;
    virtual RaceCar* getPlayerCar() const = 0;
    virtual Level* getLevel() const = 0;
    virtual LevelBlockManager* getLevelBlockManager() const = 0;
    virtual LevelDefinition* getLevelDefinition() const = 0;
    virtual GameMode getGameMode() const = 0;

    // Its progress. Seconds and metres.
    virtual GameState getGameState() const = 0;
    virtual float getRaceTime() const = 0;
    virtual bool isRacePaused() const = 0;
    virtual float getTimeScale() const = 0;
    virtual bool isWatchingReplay() const = 0;
    virtual float getPlayerCarX() const = 0;
    // Null, and a height of 0, beyond the terrain that has been streamed in.
    virtual LevelBlock* getLevelBlock(float x) const = 0;
    virtual float getTerrainHeight(float x) const = 0;
    // Before each physics step.
    virtual void simulate(float dt) = 0;

    // Pickups
    virtual float getCoinMargin() const = 0;
    virtual bool allowDailyTokenSpawn() const = 0;
    // Where the level's coin sack lies.
    virtual float getDistanceTarget() const = 0;
    virtual void setDistanceTarget(float x) = 0;
    virtual void distanceTargetCollected(float distance) = 0;
    // What the player picked up in this race, for its results.
    virtual void countCollectedCoins(int amount) = 0;
    virtual void countCollectedToken() = 0;

    // The view
    virtual engine::Camera* getGameplayCamera() const = 0;
    virtual engine::Vec2 getCameraCenter() const = 0;
};
