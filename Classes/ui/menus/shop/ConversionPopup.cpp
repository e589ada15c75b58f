/*
 * Offers a bundle of coins for gems and closes after the purchase button is pressed, whatever the
 * outcome. When the gems do not suffice, the opener hears of it through onShortOfGems.
 */
#include "ui/menus/shop/ConversionPopup.h"

#include "content/tuning/GemsToCoinsDefinition.h"
#include "core/Utils.h"
#include "engine/layout/LayoutRule.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/MenuParts.h"

bool ConversionPopup::init(const GemsToCoinsDefinition& item, int coins, std::function<void()> onShortOfGems)
{
    if (!initPopup("ConversionPopup.csb", Dismissal::NoBackKey))
        return false;
    layOut(*setText(layout, "coinsLabel",
                    Utils::makeString(localized("Buy %s").c_str(), Utils::formatNumber(coins).c_str())));
    setPicture(layout, "coinBundleIcon", item.icon);
    PriceTextComponent::showGems(layout, "priceLabel", item.gemAmount);
    // Copies the gem amount, as the reference to the item need not outlive init.
    onClick(layout, "purchaseButton", [=, this, gems = item.gemAmount] {
        if (!exchange(gems, coins))
            onShortOfGems();
        // Closing comes last, since it may destroy the popup, and with it this handler and the
        // callback it holds.
        close();
    });
    return true;
}

bool ConversionPopup::exchange(int gems, int coins)
{
    PlayerInfo& player = *PlayerInfo::instance;
    // The gems are taken first: if that is refused, no coins are added and nothing is saved or
    // logged.
    if (!player.useDiamonds(gems))
        return false;
    player.addCoins(coins, screenPosition(findNode(layout, "purchaseButton")));
    player.save();
    playSound("gem-conversion");
    BusinessIntelligence::onGemsToCoins(gems);
    Lumentrack::getInstance()->logEvent("gems_used")->set("amount", gems).set("type", "shop_gems_to_coins");
    return true;
}
