#pragma once

#include "world/collectibles/Collectible.h"

#include <deque>
#include <memory>
#include <optional>

class LevelDefinition;
class Mission;
class RaceCar;

// Lays coins, fuel and coin sacks in chunks ahead of the camera, and takes away those left behind.
//
// A chunk is at most two rows of seven items, with a fuel canister before it when one is due.
class CollectibleSpawner {
public:
    CollectibleSpawner(RaceLayer& layer, const LevelDefinition& level, RaceCar* car);
    ~CollectibleSpawner();

    // Lays the next chunk when the camera has come near it. An end of 0 or less is none.
    void layAhead(double dt, float cameraX, float endX);
    void addCoinChunk();
    // Nothing for an id that the catalogue lacks.
    void queue(const std::string& id, b2Vec2 position);
    // Creates one queued collectible, or else retires one old one, so that no frame does much.
    void createOrRetireOne(float cameraX);

    // The first live one with that id, or null.
    Collectible* findLive(const std::string& id) const;
    float getNextFuelX() const { return nextFuelX; }

private:
    struct LazyCollectible {
        const CollectibleDefinition* definition;
        b2Vec2 position;
        float targetDistance = 0; // of a coin sack
    };
    // The chunk that is being laid.
    struct Chunk {
        std::optional<b2Vec2> spawn; // given by a hand-made block
        float rayCentreY = 0;
        int row = 1;
        int column = 0;
        float lastGround = 0;
    };
    enum class Placement { Queued, ChunkFull, NoGround };

    // Each gives false when there is no ground to lay its item on yet.
    bool layLeader(Chunk& chunk);
    bool layFuel(Chunk& chunk, const CollectibleDefinition* canister);
    bool layDistanceTarget(Chunk& chunk, const CollectibleDefinition* sack);
    bool layCoins(Chunk& chunk);

    Placement place(Chunk& chunk, const CollectibleDefinition* item);
    std::optional<b2Vec2> findBlockSpawn() const;
    int coinsPerChunk(float x) const;
    void create(const LazyCollectible& item);
    void forget(Collectible* collectible);
    void updateNextFuel();

    RaceLayer& layer;
    const LevelDefinition& level;
    RaceCar* car;
    std::deque<LazyCollectible> queued;
    std::vector<engine::Handle<Collectible>> live;

    float nextCoinX;
    int coinsLeft;
    float coinDelay = 2; // seconds
    int chunkCount = 0;
    float lastJsonCoinX = 0;
    int nextFuelChunk = 3;
    float fuelSpacing; // chunks
    float nextFuelX = 0;
    std::shared_ptr<Mission> backgroundMission;
    float nextTokenDistance = 0;
};
