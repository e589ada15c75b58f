/*
 * Prices the coins that a player lacks in gems and sells them on the spot. The shortfall and its
 * price are worked out once, in init, and stay fixed while the popup is open. Buying ends with the
 * answer false; with too few gems, a second popup asks whether to get more, and a yes there is
 * passed on as true.
 */
#include "ui/menus/shop/NotEnoughMoneyPopup.h"

#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/shop/NotEnoughGemsPopup.h"

using namespace engine;

namespace {

constexpr int kCoinsPerGem = 100;
constexpr int kFlatRateLimit = 10000; // coins
// Gems by coins above the flat rate, from the highest power down.
constexpr double kPriceCurve[] = {-4.749316e-26, 3.684291e-20, 8.575881e-15, -9.774997e-9, 0.00863857, 14.58286};
// The curve falls after this point, so the price goes on in proportion.
constexpr int kPeakCoins = 711285;
constexpr std::int64_t kPeakGems = 5083;

} // namespace

int NotEnoughMoneyPopup::gemPriceOf(int missingCoins)
{
    // Rounds up to whole gems: 101 coins cost (101 + 99) / 100 = 2, and 0 coins cost 0.
    if (missingCoins <= kFlatRateLimit)
        return (missingCoins + kCoinsPerGem - 1) / kCoinsPerGem;
    // The 64-bit constant keeps the product from overflowing an int: 1422570 coins, twice the
    // peak, cost 10166 gems.
    if (missingCoins > kPeakCoins)
        return static_cast<int>(kPeakGems * missingCoins / kPeakCoins);
    // Horner's scheme: the sum is multiplied by the coins before the next coefficient is added.
    // 20000 coins come to about 183.5, and the cast makes that 183.
    double gems = 0;
    for (const double coefficient : kPriceCurve)
        gems = gems * missingCoins + coefficient;
    return static_cast<int>(gems);
}

bool NotEnoughMoneyPopup::init(int price, Answer callback)
{
    if (!initPopup("not_enough_money.csb", Dismissal::NoBackKey))
        return false;
    answer = std::move(callback);
    missing = std::max(price - PlayerInfo::instance->getCoins(), 0);
    gemPrice = gemPriceOf(missing);
    PriceTextComponent::showGems(layout, "priceLabel", gemPrice);
    Lumentrack::getInstance()->logEvent("buy_missing_coins_offered")->set("amount", missing).set("price", gemPrice);

    onClick(layout, "buy", [this] { PlayerInfo::instance->getDiamonds() >= gemPrice ? buy() : askForGems(); });
    onBackKey(this, [this] {
        playSound("dialog-hide");
        removeFromParent();
    });
    return true;
}

// Call this only when the gems cover gemPrice, as the click handler does: the result of
// useDiamonds is not looked at.
void NotEnoughMoneyPopup::buy()
{
    BusinessIntelligence::onGemsToCoins(gemPrice);
    Lumentrack::getInstance()->logEvent("gems_used")->set("amount", gemPrice).set("type", "buy_missing_coins");
    PlayerInfo& player = *PlayerInfo::instance;
    player.useDiamonds(gemPrice);
    player.addCoins(missing, screenPosition(findNode(layout, "buy")));
    player.save();
    finish(false);
}

void NotEnoughMoneyPopup::askForGems()
{
    // A no leaves this popup open, so the player can still choose; a yes closes it too.
    addChild(NotEnoughGemsPopup::create([this](bool getGems) { getGems ? finish(true) : answer(false); }));
}

void NotEnoughMoneyPopup::finish(bool getGems)
{
    // The answer goes out before the removal, which may destroy this popup and the callback.
    answer(getGems);
    removeFromParent();
}
