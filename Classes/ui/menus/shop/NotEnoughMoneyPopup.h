#pragma once

#include "core/screens/Popup.h"

// Offers the coins that are missing from a price for gems.
class NotEnoughMoneyPopup : public Popup {
public:
    // True: the player wants to go and get gems. It may hear false several times, and hears nothing of BACK.
    using Answer = std::function<void(bool getGems)>;

    static int gemPriceOf(int missingCoins);

    static NotEnoughMoneyPopup* create(int price, Answer answer)
    {
        return engine::makeAndInit<NotEnoughMoneyPopup>(price, std::move(answer));
    }
    bool init(int price, Answer callback);

    void close() override { finish(false); }

private:
    void buy();
    void askForGems();
    void finish(bool getGems);

    Answer answer;
    int missing = 0;
    int gemPrice = 0;
};
