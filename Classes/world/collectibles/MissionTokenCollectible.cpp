/*
 * Rises and fades whoever takes it, but the sound, the layer's token count and the toolbox reward
 * are for the player alone, since ghosts can take tokens too.
 */
#include "world/collectibles/MissionTokenCollectible.h"

#include "progress/RewardManager.h"
#include "world/RaceLayer.h"

MissionTokenCollectible::MissionTokenCollectible(RaceLayer& layer, b2Vec2 position,
                                                 const CollectibleDefinition& definition)
    : Collectible(layer, position, definition)
{
    addGlow(1);
}

void MissionTokenCollectible::collected(bool byPlayer)
{
    if (byPlayer) {
        playSound();
        layer.countCollectedToken();
        RewardManager::getInstance()->dailyToolboxTokenCollected();
    }
    riseAndFade();
}
