#pragma once

#include "world/collectibles/Collectible.h"

// Uses up one of the daily-limited reward that its id names.
class ChestCollectible : public Collectible {
public:
    ChestCollectible(RaceLayer& layer, b2Vec2 position, const CollectibleDefinition& definition);

protected:
    void collected(bool byPlayer) override;
};
