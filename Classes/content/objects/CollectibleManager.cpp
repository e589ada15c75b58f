/*
 * Loads the pickups and the highscore sign when the singleton is first used. The id index and the
 * coin list point at the records in definitions, so they are built after the whole list is parsed.
 */
#include "content/objects/CollectibleManager.h"

#include "content/RecordListJson.h"
#include "core/json/JsonParser.h"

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
        // If two entries share an id, the later one takes the place in the index.
        definitionsById[definition->id] = definition;
        if (definition->type == CollectibleType::Coin) {
            coins.push_back(definition);
        }
    }
    // Stable, so coins of equal amount keep their file order.
    std::ranges::stable_sort(coins, CoinSortPredicate);
}

const CollectibleDefinition* CollectibleManager::getDefinition(const std::string& id) const
{
    const auto found = definitionsById.find(id);
    return found == definitionsById.end() ? nullptr : found->second;
}
