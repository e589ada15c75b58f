#pragma once

#include "world/collectibles/Collectible.h"

// A token for the daily toolbox.
class MissionTokenCollectible : public Collectible {
public:
    MissionTokenCollectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition);

protected:
    void collected(bool byPlayer) override;
};
