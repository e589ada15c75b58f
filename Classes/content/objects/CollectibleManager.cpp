#include "content/objects/CollectibleManager.h"

#include "content/RecordListJson.h"
#include "core/json/JsonParser.h"
#include "world/collectibles/ChestCollectible.h"
#include "world/collectibles/CoinCollectible.h"
#include "world/collectibles/CoinSackCollectible.h"
#include "world/collectibles/FuelCollectible.h"
#include "world/collectibles/MissionTokenCollectible.h"

#include <algorithm>

namespace {

bool CoinSortPredicate(const CollectibleDefinition* a, const CollectibleDefinition* b)
{
    return b->amount < a->amount;
}

} // namespace

CollectibleManager* CollectibleManager::getInstance()
{
    static CollectibleManager instance;
    return &instance;
}

CollectibleManager::CollectibleManager()
{
    loadCollectibles();
    highscore = HighscoreDefinition(parseJsonFile("json/highscore_sign.json"));
}

void CollectibleManager::loadCollectibles()
{
    const nlohmann::json json = parseJsonFile("json/collectibles.json");
    parseJson(getJsonMember(json, "collectibles"), definitions);
    for (const CollectibleDefinition* definition : definitions) {
        definitionsById[definition->id] = definition;
        if (definition->type == CollectibleType::Coin) {
            coins.push_back(definition);
        }
    }
    std::ranges::stable_sort(coins, CoinSortPredicate);
}

const CollectibleDefinition* CollectibleManager::getDefinition(const std::string& id) const
{
    const auto found = definitionsById.find(id);
    return found == definitionsById.end() ? nullptr : found->second;
}

Collectible* CollectibleManager::create(const CollectibleDefinition* definition, GameContentLayer& layer,
                                        b2Vec2 position)
{
    switch (definition->type) {
    case CollectibleType::Coin:
        return engine::make<CoinCollectible>(layer, position, *definition);
    case CollectibleType::Fuel:
        return engine::make<FuelCollectible>(layer, position, *definition);
    case CollectibleType::Chest:
        return engine::make<ChestCollectible>(layer, position, *definition);
    case CollectibleType::CoinSack:
        return engine::make<CoinSackCollectible>(layer, position, *definition);
    case CollectibleType::MissionToken:
        return engine::make<MissionTokenCollectible>(layer, position, *definition);
    }
    return nullptr;
}
