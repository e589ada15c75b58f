#pragma once

#include "world/collectibles/Collectible.h"

// Flies to the HUD's coin icon, and pays its amount on arrival.
class CoinCollectible : public Collectible {
public:
    using Collectible::Collectible;

protected:
    void collected(bool byPlayer) override;
};
