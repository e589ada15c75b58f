/*
 * Adds a glow to a chest and, when the player takes it, counts a token and uses the reward; other
 * collectors get just the sound and the animation.
 */
#include "world/collectibles/ChestCollectible.h"

#include "content/objects/CollectibleDefinition.h"
#include "platform/AdManager.h"
#include "world/RaceLayer.h"

ChestCollectible::ChestCollectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition)
    : Collectible(layer, position, definition)
{
    addGlow(1.5f);
}

void ChestCollectible::collected(bool byPlayer)
{
    playSound();
    if (byPlayer) {
        layer.countCollectedToken();
        AdManager::getInstance()->useReward(definition.id);
    }
    riseAndFade();
}
