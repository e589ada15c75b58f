#pragma once

#include "world/collectibles/Collectible.h"

// Flies to the HUD's fuel icon, and fills the tank on arrival.
class FuelCollectible : public Collectible {
public:
    using Collectible::Collectible;

protected:
    void collected(bool byPlayer) override;
};
