/*
 * Shows an offer and sells it for coins. If the coins suffice, they are taken, onPaid is called
 * and the popup closes. Otherwise it stays open below a NotEnoughMoneyPopup, so that the purchase
 * can be tried again.
 */
#include "ui/menus/shop/PurchasePopup.h"

#include "engine/scene/Scene.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/shop/NotEnoughMoneyPopup.h"

bool PurchasePopup::init(const std::string& layoutFile, Dismissal dismissal, Offer value)
{
    if (!initPopup(layoutFile, dismissal))
        return false;
    offer = std::move(value);
    setText(layout, "iconTitle", offer.title);
    setText(layout, "popupdesc", offer.description);
    setPicture(layout, "icon", offer.icon);
    PriceTextComponent::showCoins(layout, "popupcost", offer.price);

    onClick(layout, "closer", [this] { dismiss(); });
    onClickWithSound(layout, "popupX", "dialog-hide", [this] { close(); });
    onClick(layout, "purchaseButton", [this] { purchase(); });
    return true;
}

void PurchasePopup::close()
{
    removeFromParent();
    if (offer.onClosed)
        offer.onClosed();
}

void PurchasePopup::purchase()
{
    if (!PlayerInfo::instance->useCoins(offer.price))
        return offerMissingCoins();
    // Has to be set in the offer, as it is called unchecked, unlike onClosed.
    offer.onPaid();
    close();
}

void PurchasePopup::offerMissingCoins()
{
    playSound("purchase-fail");
    getScene()->addChild(NotEnoughMoneyPopup::create(offer.price, guarded([this](bool getGems) {
                                                         // False also arrives after the missing coins have
                                                         // been bought. This popup therefore stays, and the
                                                         // player presses the purchase button again to pay.
                                                         if (!getGems)
                                                             return playSound("dialog-hide");
                                                         // Closing first means that onClosed is heard before
                                                         // goToShop.
                                                         close();
                                                         offer.goToShop();
                                                     })));
}
