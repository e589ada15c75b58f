/*
 * Works in two stages: chunks are laid as plain entries in a queue, and the queue is later turned
 * into live nodes one by one. layAhead decides when a chunk is due, addCoinChunk lays its leader
 * and then its coins, and both go through place, which finds the ground and appends to the queue.
 * createOrRetireOne takes from the front of that queue. The next position and the coins left
 * outlive a failed attempt, so that a retry goes on where the last one stopped.
 */
#include "world/collectibles/CollectibleSpawner.h"

#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "content/objects/CollectibleManager.h"
#include "progress/missions/MissionManager.h"
#include "world/CameraMasks.h"
#include "world/LevelBlockManager.h"
#include "world/RaceCar.h"
#include "world/RaceHud.h"
#include "world/RaceLayer.h"
#include "world/collectibles/CoinSackCollectible.h"
#include "world/collectibles/CollectibleIds.h"
#include "world/physics/PhysicsSimulation.h"

namespace {

using Type = PhysicsObject::Type;

// Columns count from 0 but rows from 1, so a chunk is full at column 7 of row 2, after 14 items.
constexpr int kColumns = 7;
constexpr int kRows = 2;
constexpr float kColumnSpacing = 1.5f;
constexpr float kRowSpacing = 1.4f;
// Keeps rays off the seams between edges.
constexpr float kRayInset = 0.15f;
constexpr float kRayReach = 1000;
// Bridges, obstacles and other collectibles count as ground too, so an item is laid above them and
// not inside them.
constexpr int kGroundCategories = PhysicsObject::categoryOf(Type::Terrain) | PhysicsObject::categoryOf(Type::Bridge) |
                                  PhysicsObject::categoryOf(Type::Collectible) |
                                  PhysicsObject::categoryOf(Type::Obstacle);
// A coin is only laid while this many times its value is left, so that a chunk tails off in smaller ones.
constexpr float kValueMargin = 1.2f;
constexpr float kRetrySeconds = 0.2f;
constexpr float kRetryShift = 0.1f;
constexpr int kCollectibleZOrder = 9;

const CollectibleDefinition* definitionOf(const std::string& id)
{
    return CollectibleManager::getInstance()->getDefinition(id);
}

const CollectibleDefinition* largestCoinWithin(int value)
{
    for (const CollectibleDefinition* coin : CollectibleManager::getInstance()->getCoinDefinitions()) {
        // The first fit wins, so it is the largest only while the manager lists larger coins
        // first. With 10 left, a coin of 10 is refused because it needs 12, and a coin of 5, which
        // needs 6, is taken.
        if (coin->amount * kValueMargin <= value)
            return coin;
    }
    return nullptr;
}

} // namespace

// coinsPerChunk reads level, which is already bound because it is declared before coinsLeft. Layer
// and level are kept by reference and must outlive the spawner.
CollectibleSpawner::CollectibleSpawner(RaceLayer& layer, const LevelDefinition& level, RaceCar* car)
    : layer(layer), level(level), car(car), nextCoinX(level.firstCoinPosition), coinsLeft(coinsPerChunk(0)),
      fuelSpacing(level.fuelDensity)
{
    if (level.levelType == LevelType::Distance)
        backgroundMission = MissionManager::getInstance()->getBackgroundMission(distanceMissionId(level.buttonId));
    if (backgroundMission)
        nextTokenDistance = backgroundMission->getNextLevelTarget();
}

// The live collectibles' handlers hold a pointer to this spawner, so they leave the scene with it.
CollectibleSpawner::~CollectibleSpawner()
{
    for (Collectible* collectible : live)
        collectible->removeFromParent();
}

int CollectibleSpawner::coinsPerChunk(float x) const
{
    return static_cast<int>(Economy::getInstance()->getCoinsPerChunk(x, level.levelType));
}

// Lays at most one chunk a call, and none while a delay runs: 2 seconds at the start, 0.2 after a
// failure. With a spawn distance of 50 and the next chunk at 200, laying starts once the camera is
// past 150.
void CollectibleSpawner::layAhead(double dt, float cameraX, float endX)
{
    if (coinDelay > 0)
        coinDelay -= static_cast<float>(dt);
    else if (cameraX > nextCoinX - level.coinSpawnDistance && (nextCoinX < endX || endX <= 0))
        addCoinChunk();
}

void CollectibleSpawner::addCoinChunk()
{
    const b2Vec2 carPosition = car->getPhysicsPosition(false);
    Chunk chunk{.spawn = findBlockSpawn(), .rayCentreY = carPosition.y};
    const bool wouldAppearInView = nextCoinX < carPosition.x + layer.getCoinMargin();
    // A chunk that would pop up in view, or that has no coins, is skipped whole, its leader
    // included, but still counted. On failure the start creeps forward by 0.1 and chunkCount
    // stays, while what was already queued remains.
    if (!wouldAppearInView && coinsLeft > 0 && !(layLeader(chunk) && layCoins(chunk))) {
        coinDelay = kRetrySeconds;
        nextCoinX += kRetryShift;
        return;
    }
    nextCoinX += level.coinSpawnDistance;
    // Replaces the old count, so coins that found no room in a full chunk are not carried over.
    coinsLeft = coinsPerChunk(nextCoinX);
    ++chunkCount;
}

// A chunk is led by a fuel canister or by a coin sack, when one is due, but never by both.
bool CollectibleSpawner::layLeader(Chunk& chunk)
{
    const CollectibleDefinition* fuel = definitionOf(kFuelCanisterId);
    // chunkCount holds the finished chunks, so the first canister leads the third chunk. The
    // comparison is not an equality because a skipped chunk may have been the one due.
    if (fuel && chunkCount + 1 >= nextFuelChunk)
        return layFuel(chunk, fuel);
    const CollectibleDefinition* sack = definitionOf(kDistanceTargetId);
    if (sack && backgroundMission && nextTokenDistance <= nextCoinX && layer.getGameMode() != GameMode::Challenge)
        return layDistanceTarget(chunk, sack);
    return true;
}

bool CollectibleSpawner::layFuel(Chunk& chunk, const CollectibleDefinition* canister)
{
    // Puts the canister one column before the chunk's start. place then steps to column 0, so the
    // coins keep all their columns.
    chunk.column = -1;
    if (place(chunk, canister) == Placement::NoGround)
        return false;
    // The spacing grows before it is used, and only the sum is cut to whole chunks. From a density
    // of 4 and an increase of 0.5, canisters are due at chunks 3, 7 and 12.
    fuelSpacing += level.fuelDensityIncrease;
    nextFuelChunk += static_cast<int>(fuelSpacing);
    return true;
}

bool CollectibleSpawner::layDistanceTarget(Chunk& chunk, const CollectibleDefinition* sack)
{
    if (place(chunk, sack) == Placement::NoGround)
        return false;
    // The sack is the entry that place has just appended.
    queued.back().targetDistance = nextTokenDistance;
    nextTokenDistance = backgroundMission->getLevelTarget(backgroundMission->getLevel() + 1);
    return true;
}

bool CollectibleSpawner::layCoins(Chunk& chunk)
{
    // coinsLeft falls only once a coin is queued, so a retry lays just the rest. With coins of 5
    // and 1, a count of 10 gives 5, 1, 1, 1, 1 and leaves 1 unlaid, which still ends the chunk as
    // a success.
    while (const CollectibleDefinition* coin = coinsLeft > 0 ? largestCoinWithin(coinsLeft) : nullptr) {
        if (const Placement result = place(chunk, coin); result != Placement::Queued)
            return result == Placement::ChunkFull;
        coinsLeft -= coin->amount;
    }
    return true;
}

CollectibleSpawner::Placement CollectibleSpawner::place(Chunk& chunk, const CollectibleDefinition* item)
{
    if (chunk.column == kColumns) {
        if (chunk.row == kRows)
            return Placement::ChunkFull;
        ++chunk.row;
        chunk.column = 0;
    }
    const float x = kColumnSpacing * chunk.column + (chunk.spawn ? chunk.spawn->x : nextCoinX + kRayInset);
    if (chunk.spawn) {
        // A block's spawn replaces the ray: the whole chunk lies level at its height. Its x is
        // noted so that findBlockSpawn does not pick the same point next time.
        lastJsonCoinX = chunk.spawn->x;
        chunk.lastGround = chunk.spawn->y;
    } else {
        const RayCastHit hit =
            layer.getSimulation()->rayCastNearest({x, chunk.rayCentreY + kRayReach}, {x, chunk.rayCentreY - kRayReach},
                                                  kGroundCategories, PhysicsObject::SubType::Overhead, true);
        // Further into a row, coins carry on level over a gap.
        if (hit.object)
            chunk.lastGround = hit.point.y;
        else if (chunk.column <= 1)
            return Placement::NoGround;
    }
    // With no height offset, the first row lies 1.4 above the ground and the second 2.8.
    queued.push_back({item, {x, chunk.lastGround + (chunk.row + level.coinHeightOffset) * kRowSpacing}});
    ++chunk.column;
    return Placement::Queued;
}

std::optional<b2Vec2> CollectibleSpawner::findBlockSpawn() const
{
    const BlockInfo* block = layer.getLevelBlockManager()->getBlockInfoAtPos(nextCoinX);
    if (!block || !block->definition->body)
        return std::nullopt;
    std::optional<b2Vec2> spawn;
    // There is no early exit, so the last point other than the one just used wins, and a block
    // with two points alternates between them. The exact comparison holds because the noted x came
    // from the same sum. A block whose single point was just used gives none, and rays take over.
    for (const b2Vec2 point : block->definition->body->coinSpawns) {
        if (block->start.x + point.x != lastJsonCoinX)
            spawn = block->start + point;
    }
    return spawn;
}

void CollectibleSpawner::queue(const std::string& id, b2Vec2 position)
{
    if (const CollectibleDefinition* definition = definitionOf(id))
        queued.push_back({definition, position});
}

void CollectibleSpawner::createOrRetireOne(float cameraX)
{
    if (!queued.empty()) {
        create(queued.front());
        queued.pop_front();
        return;
    }
    // live is in order of creation and only its front is tested, so one further behind waits until
    // those before it are gone.
    if (live.empty() ||
        cameraX - live.front()->getBody()->GetPosition().x <= GameData::getInstance()->collectibleDeletingDistance)
        return;
    Collectible* missed = live.front();
    if (RaceHud* hud = layer.getHud(); hud && missed->getDefinition().id == kFuelCanisterId)
        hud->updateFuelDistanceFloater(nullptr);
    missed->removeFromParent();
    forget(missed);
}

void CollectibleSpawner::create(const LazyCollectible& item)
{
    Collectible* collectible = CollectibleManager::create(item.definition, layer, item.position);
    if (!collectible)
        return;
    // In a cup, the opponents compete for the coins too.
    const CollectibleType type = item.definition->type;
    // Ghosts may take mission tokens in every mode, but coins only in the default one.
    if (type == CollectibleType::MissionToken ||
        (type == CollectibleType::Coin && layer.getGameMode() == GameMode::Default))
        collectible->addCollecterType(Type::Ghost);
    if (auto* sack = dynamic_cast<CoinSackCollectible*>(collectible))
        sack->setTargetDistance(item.targetDistance);

    collectible->setCameraMask(kWorldCameraMask);
    layer.addContent(collectible, kCollectibleZOrder);
    collectible->collectedEvent.addHandler([this](Collectible* taken) { forget(taken); });
    live.emplace_back(collectible);
    updateNextFuel();
}

void CollectibleSpawner::forget(Collectible* collectible)
{
    std::erase(live, collectible);
    updateNextFuel();
}

Collectible* CollectibleSpawner::findLive(const std::string& id) const
{
    const auto found = std::ranges::find_if(live, [&id](const Collectible* c) { return c->getDefinition().id == id; });
    return found == live.end() ? nullptr : found->get();
}

// Must run after every change to live. A canister still in the queue does not count, and 0 stands
// for none.
void CollectibleSpawner::updateNextFuel()
{
    const Collectible* canister = findLive(kFuelCanisterId);
    nextFuelX = canister ? canister->getBody()->GetPosition().x : 0;
}
