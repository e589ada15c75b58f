#pragma once

#include "core/screens/Popup.h"

// Sells one vehicle or world for coins.
class PurchasePopup : public Popup {
public:
    struct Offer {
        std::string title;
        std::string description;
        std::string icon;
        int price = 0;
        // After the coins have been taken.
        std::function<void()> onPaid;
        // The player is short of coins and gems, and asks for the shop.
        std::function<void()> goToShop;
        // Whenever it closes itself. May be empty.
        std::function<void()> onClosed;
    };

    static PurchasePopup* create(const std::string& layoutFile, Dismissal dismissal, Offer offer)
    {
        return engine::makeAndInit<PurchasePopup>(layoutFile, dismissal, std::move(offer));
    }
    bool init(const std::string& layoutFile, Dismissal dismissal, Offer value);

    void close() override;

private:
    void purchase();
    void offerMissingCoins();

    Offer offer;
};
