#pragma once

#include "core/screens/Popup.h"

struct GemsToCoinsDefinition;

// Asks before gems are exchanged for a bundle of coins. BACK is left to the shop.
class ConversionPopup : public Popup {
public:
    static ConversionPopup* create(const GemsToCoinsDefinition& item, int coins, std::function<void()> onShortOfGems)
    {
        return engine::makeAndInit<ConversionPopup>(item, coins, std::move(onShortOfGems));
    }
    bool init(const GemsToCoinsDefinition& item, int coins, std::function<void()> onShortOfGems);

private:
    bool exchange(int gems, int coins);
};
