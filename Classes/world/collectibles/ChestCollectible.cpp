#include "world/collectibles/ChestCollectible.h"

#include "content/objects/CollectibleDefinition.h"
#include "platform/AdManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"

ChestCollectible::ChestCollectible(GameContentLayer& layer, b2Vec2 position, const CollectibleDefinition& definition)
    : Collectible(layer, position, definition)
{
    addGlow(1.5f);
}

void ChestCollectible::collected(bool byPlayer)
{
    playSound();
    if (byPlayer) {
        ++layer.getRaceInfo()->collectedTokens;
        AdManager::getInstance()->useReward(definition.id);
    }
    riseAndFade();
}
