/*
 * Times two uses of the game's content: a full reload of the catalogue, and single queries of
 * terrain height. Both work on the managers' shared instances, with an EngineHarness alive for the
 * whole benchmark. The reload asks the managers for their definitions only after reloading them,
 * since those lists say which further files and graphics to read.
 */
#include "content/Economy.h"
#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "content/objects/CollectibleDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "core/json/JsonParser.h"
#include "tests/support/EngineTest.h"
#include "vehicles/ContentHooks.h"
#include "world/ContentHooks.h"

#include <benchmark/benchmark.h>

namespace {

// Everything that the catalogue reads, from the files. It should take under 50 ms.
void LoadAllContent(benchmark::State& state)
{
    const EngineHarness harness;
    lendWorldToContent();
    lendVehiclesToContent();
    for (auto _ : state) {
        GameData::getInstance()->reload();
        Economy::getInstance()->init(getJsonString("json/economy.json", false), false);
        VehicleManager::getInstance()->reload();
        for (const VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions()) {
            // The parsed result is not used, so DoNotOptimize keeps the compiler from dropping the
            // work.
            benchmark::DoNotOptimize(parseJsonFile("json/vehicles/" + vehicle->rubeFile));
        }
        WorldManager::getInstance()->reload();
        LevelManager::getInstance()->reload();
        for (const LevelDefinition* level : LevelManager::getInstance()->getLevelDefinitions()) {
            benchmark::DoNotOptimize(level->getGfxDefinition());
        }
        const nlohmann::json pickups = parseJsonFile("json/collectibles.json");
        benchmark::DoNotOptimize(fromJson<std::vector<CollectibleDefinition>>(getJsonMember(pickups, "collectibles")));
    }
}
BENCHMARK(LoadAllContent)->Unit(benchmark::kMillisecond);

// One height, of each shipped level in turn. It should take under 1 µs.
void TerrainHeight(benchmark::State& state)
{
    const EngineHarness harness;
    const auto& levels = LevelManager::getInstance()->getLevelDefinitions();
    std::size_t query = 0;
    for (auto _ : state) {
        // Runs through the whole numbers 0 to 4000, starting at 1: query 4000 gives 4000 and query
        // 4001 gives 0. The level changes with every query too, and the list must not be empty, as
        // its size is a divisor.
        const float x = static_cast<float>(++query % 4001);
        benchmark::DoNotOptimize(levels[query % levels.size()]->getTerrainHeight(x, {}));
    }
}
BENCHMARK(TerrainHeight);

} // namespace
