/*
 * Holds a race's level together: it plans the course, owns the wall behind the car, and puts the
 * lines, pickups and highscore signs on the ground. The constructor builds these helpers from the
 * level definition; after that update() works from the camera's x and the car's simulated
 * position. Questions about blocks and their themes pass straight to the course planner.
 * levelDistance and lapDistance stay 0 unless the level type sets them, and the lap methods take a
 * lapDistance of 0 as a level without laps.
 */
#include "world/Level.h"

#include "content/graphics/LevelGfxDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "core/render/DepthParticleSystem.h"
#include "core/render/ResourceCache.h"
#include "engine/io/Log.h"
#include "engine/physics/Box2DMath.h"
#include "world/CameraMasks.h"
#include "world/RaceLayer.h"
#include "world/areas/TriggerEventManager.h"
#include "world/collectibles/CollectibleIds.h"
#include "world/collectibles/CollectibleSpawner.h"
#include "world/objects/FinishLine.h"
#include "world/objects/HighscoreSigns.h"
#include "world/scenery/LevelPropManager.h"
#include "world/terrain/CoursePlanner.h"
#include "world/terrain/TerrainBlock.h"

using namespace engine;

namespace {

constexpr float kBackwallHalfHeight = 1000;
constexpr float kBackwallFriction = 0.6f;
// The finish line is put up this far ahead of the camera, when its ground is there.
constexpr float kFinishLineLead = 50;
constexpr float kDailyTokenHeight = 1.5f;
constexpr int kSurfaceParticlesZOrder = 10;
constexpr int kMostSurfaceParticles = 50;

} // namespace

Level::Level(RaceLayer* layer, LevelDefinition* definition, RaceCar* car, int day)
    : layer(layer), car(car), simulation(layer->getSimulation()), definition(definition),
      backwall(simulation, PhysicsObject::Type::Terrain, false)
{
    loadSpriteSheet();
    propManager = std::make_unique<LevelPropManager>(*definition, *layer);
    // Only a daily race adds the day to the seed, so its course differs from day to day; the other
    // types plan from the definition's own seed.
    const unsigned daySeed = definition->levelType == LevelType::DailyRace ? day : 0;
    course = std::make_unique<CoursePlanner>(*definition, definition->blockRandomSeed + daySeed);
    readDistances();
    createBackwall();
    collectibles = std::make_unique<CollectibleSpawner>(*layer, *definition, car);
    highscoreSigns = std::make_unique<HighscoreSigns>(*layer);
    prepareThemes();
    triggerEvents = std::make_shared<TriggerEventManager>();
}

Level::~Level()
{
    // The blocks and areas get only weak pointers to the trigger events, so with this reset they
    // can find them gone while the rest is taken down.
    triggerEvents.reset();
    unload();
    backwall.destroyBody();
}

// The sheet has the stem of the graphics file.
void Level::loadSpriteSheet()
{
    const std::string& file = definition->gfxDefinitionFile;
    // "levels/hills.json" gives "levels/hills.plist". A name without a dot is kept whole, since
    // rfind() then gives npos.
    spriteSheet = file.substr(0, file.rfind('.')) + ".plist";
    ResourceCache::getInstance()->loadSpriteSheet(spriteSheet);
}

void Level::unload()
{
    // The exchange empties the name, so the destructor's call does nothing after an earlier
    // unload(), and the sheet is given up just once.
    if (!spriteSheet.empty())
        ResourceCache::getInstance()->unloadSpriteSheet(std::exchange(spriteSheet, {}));
}

// Only a daily race has laps. Level types not named here keep both distances at 0.
void Level::readDistances()
{
    if (definition->levelType == LevelType::DailyRace) {
        levelDistance = std::trunc(definition->levelDistance);
        lapDistance = std::trunc(definition->lapDistance);
        log("Level distance: %f - Lap distance: %f", levelDistance, lapDistance);
    } else if (definition->levelType == LevelType::FixedShort) {
        levelDistance = std::trunc(definition->levelDistance);
        log("Level distance: %f", levelDistance);
    }
}

// The body marks the race distance reached; its wall stands backwallDistance behind that.
void Level::createBackwall()
{
    // The edge is in the body's own coordinates. With a backwallDistance of 30 and a
    // backwallStartDistance of 10, the body starts at 20 and the wall at -10; updateBackwall(50)
    // then brings the wall to 20.
    const float wallX = -definition->backwallDistance;
    b2Body* body =
        backwall.createBody(false, {definition->backwallDistance - definition->backwallStartDistance, 0}, 0, 1, false);
    b2FixtureDef wall = PhysicsObject::fixtureDefinitionFor(PhysicsObject::Type::Terrain);
    wall.friction = kBackwallFriction;
    addEdge(*body, wall, {wallX, -kBackwallHalfHeight}, {wallX, kBackwallHalfHeight});
}

void Level::updateBackwall(int x)
{
    if (b2Body* body = backwall.getBody(); body->GetPosition().x < x)
        body->SetTransform({static_cast<float>(x), 0}, 0);
}

void Level::prepareThemes()
{
    for (const LevelTheme* theme : definition->getGfxDefinition()->themes) {
        // The textures are kept before the particles are looked at, so a theme without dust still
        // has its textures held.
        std::ranges::move(TerrainBlock::preloadTextures(*theme), std::back_inserter(themeTextures));
        ParticleSystem* dust =
            theme->surfaceParticles.empty() ? nullptr : DepthParticleSystem::create(theme->surfaceParticles);
        if (!dust)
            continue;
        dust->emitter.maxParticles = kMostSurfaceParticles;
        // Nothing comes out until a user of getSurfaceParticles() raises the rate.
        dust->emitter.emissionRate = 0;
        dust->setScale(kWorldUnitsPerPoint);
        dust->setCameraMask(kWorldCameraMask);
        layer->addContent(dust, kSurfaceParticlesZOrder);
        surfaceParticles[theme] = dust;
    }
}

void Level::update(double dt)
{
    const float cameraX = layer->getCameraCenter().x;
    collectibles->layAhead(dt, cameraX, levelDistance);
    // placeLines() may queue the daily token, so it runs before the spawner's turn to create or
    // retire something.
    if (definition->levelType != LevelType::Distance)
        placeLines(cameraX);
    collectibles->createOrRetireOne(cameraX);

    const b2Vec2 carPosition = car->getPhysicsPosition(false);
    highscoreSigns->createNextHighscoreSign(carPosition);
    highscoreSigns->removeOldHighscoreSign(carPosition.x);
}

// Each line is made once, as its pointer stays set afterwards. With a levelDistance of 1000, the
// finish line comes in the first update whose camera x is above 950, and the daily token is queued
// in that same call.
void Level::placeLines(float cameraX)
{
    if (!startLine)
        startLine = std::make_unique<FinishLine>(b2Vec2_zero, layer, true);
    if (finishLine || cameraX <= levelDistance - kFinishLineLead)
        return;
    finishLine = std::make_unique<FinishLine>(b2Vec2(levelDistance, 0), layer, false);
    if (layer->allowDailyTokenSpawn())
        collectibles->queue(kDailyTokenId, toB2(finishLine->getNodePosition() + Vec2(0, kDailyTokenHeight)));
}

BlockDefinition* Level::getBlock(float x, int index, bool cave, float remaining)
{
    return course->getBlock(x, index, cave, remaining);
}

const LevelTheme* Level::getBlockTheme(b2Vec2 position, const std::string& kind, int index)
{
    return course->getBlockTheme(position, kind, index);
}

// Laps count from 0: with laps of 100, an x of 250 is in lap 2. The cast cuts towards zero, so the
// ground just behind the start also belongs to lap 0.
int Level::getLap(float x) const
{
    return lapDistance > 0 ? static_cast<int>(x / lapDistance) : 0;
}

// With laps of 100, an x of 250 gives 50 for lap -1, but 150 for lap 1: a lap named by the caller
// may give a result outside the lap's length.
float Level::getLapX(float x, int lap) const
{
    return lapDistance > 0 ? x - (lap == -1 ? getLap(x) : lap) * lapDistance : x;
}

int Level::getTotalLaps() const
{
    if (lapDistance <= 0)
        return 1;
    return layer->getGameMode() == GameMode::Qualify ? -1 : getLap(levelDistance) + 1;
}

Collectible* Level::getNextFuelNode() const
{
    return collectibles->findLive(kFuelCanisterId);
}

Collectible* Level::getNextDistanceTargetNode() const
{
    return collectibles->findLive(kDistanceTargetId);
}

float Level::getNextFuelX() const
{
    return collectibles->getNextFuelX();
}

ParticleSystem* Level::getSurfaceParticles(const LevelTheme* theme) const
{
    // Looked up with find(), since operator[] would add an empty entry for a theme without dust.
    const auto found = surfaceParticles.find(theme);
    return found == surfaceParticles.end() ? nullptr : found->second.get();
}
