#include "world/collectibles/MissionTokenCollectible.h"

#include "progress/RewardManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"

MissionTokenCollectible::MissionTokenCollectible(GameContentLayer& layer, b2Vec2 position,
                                                 const CollectibleDefinition& definition)
    : Collectible(layer, position, definition)
{
    addGlow(1);
}

void MissionTokenCollectible::collected(bool byPlayer)
{
    if (byPlayer) {
        playSound();
        ++layer.getRaceInfo()->collectedTokens;
        RewardManager::getInstance()->dailyToolboxTokenCollected();
    }
    riseAndFade();
}
