#pragma once

// The world that a race runs in.
//
//   physics/       the fixed-step simulation, its objects, and the nodes that follow bodies
//   terrain/       blocks of ground, the choice of their order, hand-made pieces, bridges and islands
//   collectibles/  coins, fuel and the like, and where they are laid
//   areas/         water, walls and triggers
//   objects/       the finish line, signposts and attachments
//   scenery/       the background, rain, props and fences
//
// The race layer makes a PhysicsSimulation, then a Level, then a LevelBlockManager. In every frame the manager lays
// ground ahead of the camera and drops it behind, the level lays what lies on that ground, and the simulation steps.
// Lengths are world units, about a metre, with y up.

#include "engine/Geometry.h"
#include "engine/render/Texture.h"
#include "world/physics/PhysicsObject.h"

#include <map>
#include <memory>
#include <string>

class BlockDefinition;
class Collectible;
class CollectibleSpawner;
class CoursePlanner;
class FinishLine;
class HighscoreSigns;
class LevelDefinition;
class LevelPropManager;
class RaceCar;
class RaceLayer;
class TriggerEventManager;
struct LevelTheme;

namespace engine {
class ParticleSystem;
}

// The running state of a level.
class Level {
public:
    // The car need not be loaded yet. The day seeds the course of a daily race.
    Level(RaceLayer* layer, LevelDefinition* definition, RaceCar* car, int day);
    ~Level();

    void update(double dt);
    // Gives up the level's sprite sheet.
    void unload();
    // Draws the wall behind the car up to this race distance. It never moves back.
    void updateBackwall(int x);

    BlockDefinition* getBlock(float x, int index, bool cave, float remaining);
    const LevelTheme* getBlockTheme(b2Vec2 position, const std::string& kind, int index);
    // Where the height function is read from, so that it carries on where a bridge or a hand-made block has ended.
    engine::Vec2 getTerrainOffset() const { return terrainOffset; }
    void skipTerrain(float length, float rise) { terrainOffset += engine::Vec2(-length, rise); }

    int getLap(float x) const;
    // The x within that lap; -1 is the lap that x lies in.
    float getLapX(float x, int lap) const;
    // -1 is endless.
    int getTotalLaps() const;
    // 0 on a level without an end.
    float getLevelDistance() const { return levelDistance; }

    // These give null when there is none, or none yet.
    FinishLine* getFinishLine() const { return finishLine.get(); }
    Collectible* getNextFuelNode() const;
    Collectible* getNextDistanceTargetNode() const;
    engine::ParticleSystem* getSurfaceParticles(const LevelTheme* theme) const;
    // 0 when there is none.
    float getNextFuelX() const;

    LevelDefinition* getDefinition() const { return definition; }
    PhysicsSimulation* getSimulation() const { return simulation; }
    LevelPropManager& getPropManager() const { return *propManager; }
    HighscoreSigns& getHighscoreSigns() const { return *highscoreSigns; }
    std::weak_ptr<TriggerEventManager> getTriggerEvents() const { return triggerEvents; }

private:
    void loadSpriteSheet();
    void readDistances();
    void createBackwall();
    void prepareThemes();
    void placeLines(float cameraX);

    RaceLayer* layer;
    RaceCar* car;
    PhysicsSimulation* simulation;
    LevelDefinition* definition;
    std::string spriteSheet;
    float levelDistance = 0;
    float lapDistance = 0;
    engine::Vec2 terrainOffset;
    PhysicsObject backwall;
    std::map<const LevelTheme*, engine::Handle<engine::ParticleSystem>> surfaceParticles;
    // Held for blocks that come later, when nothing else may hold them.
    std::vector<engine::Handle<engine::Texture>> themeTextures;
    std::unique_ptr<LevelPropManager> propManager;
    std::unique_ptr<CoursePlanner> course;
    std::unique_ptr<CollectibleSpawner> collectibles;
    std::unique_ptr<HighscoreSigns> highscoreSigns;
    std::unique_ptr<FinishLine> startLine;
    std::unique_ptr<FinishLine> finishLine;
    std::shared_ptr<TriggerEventManager> triggerEvents;
};
