#pragma once

#include "engine/scene/ParticleSystem.h"

#include <box2d/box2d.h>

class KRPhysicsNode;
class PlayerCar;
class TerrainBlock;
struct CarPartInfo;

// What a driven car leaves behind it: boost flames, exhaust, tyre tracks and dust. None of it touches the physics.
class CarEffects {
public:
    // The definition's offsets are measured from the spawn point.
    CarEffects(PlayerCar& car, engine::Node& worldNode, b2Vec2 spawnPoint);
    ~CarEffects();

    // Once a physics step, while the step's contacts are still known.
    void update(TerrainBlock& block, float dt);
    // A puff where the tyre has hit the ground.
    void showImpact(b2Contact& contact, const b2Fixture* tyre);
    // In the frame of the exhaust's body.
    void setExhaustOffset(engine::Vec2 offset) { exhaustOffset = offset; }

private:
    KRPhysicsNode* findAnchor(const std::string& name) const;
    void createImpactDust();
    void createFlames(b2Vec2 spawnPoint);
    void createExhaust(engine::Node& worldNode, b2Vec2 spawnPoint);
    void updateFlames();
    void updateExhaust();
    void layTyreTracks(TerrainBlock& block, float dt) const;
    void updateWheelDust(engine::ParticleSystem& dust, float dt);
    void throwDust(engine::ParticleSystem& dust, const CarPartInfo& wheel) const;

    PlayerCar& car;
    engine::Handle<engine::ParticleSystem> impactParticles;
    engine::Handle<engine::Node> flameHolder;
    engine::Node* flameLayout = nullptr;
    KRPhysicsNode* flameAnchor = nullptr;
    std::vector<engine::ParticleSystem*> flames;
    engine::Handle<engine::ParticleSystem> exhaustParticles;
    KRPhysicsNode* exhaustAnchor = nullptr;
    engine::Vec2 exhaustOffset;
    float dustTimer = 0;
};
