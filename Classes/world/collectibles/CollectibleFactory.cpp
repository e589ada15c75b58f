// CollectibleManager's factory lives here, beside the classes that it builds, so that content needs none of them.

#include "content/objects/CollectibleManager.h"
#include "world/collectibles/ChestCollectible.h"
#include "world/collectibles/CoinCollectible.h"
#include "world/collectibles/CoinSackCollectible.h"
#include "world/collectibles/FuelCollectible.h"
#include "world/collectibles/MissionTokenCollectible.h"

// The definition must not be null, since its type is read at once. A type without a case of its
// own falls through to null, and CollectibleSpawner::create then drops the queued item without a
// word. A new type therefore needs a case here as well as a class, or it is laid in chunks but
// never appears.
Collectible* CollectibleManager::create(const CollectibleDefinition* definition, RaceLayer& layer, b2Vec2 position)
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
