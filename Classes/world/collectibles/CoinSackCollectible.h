#pragma once

#include "world/collectibles/Collectible.h"

// The target of a distance level's mission. It pays the mission's reward.
class CoinSackCollectible : public Collectible {
public:
    CoinSackCollectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition);

    // The mission's target that it was laid for.
    void setTargetDistance(float x) { targetDistance = x; }

protected:
    void collected(bool byPlayer) override;

private:
    float targetDistance = 0;
};
