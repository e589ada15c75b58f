#pragma once

#include "core/screens/Popup.h"

// Asks for a rating in the store, and from a player who declines, for feedback.
class RatePopup : public Popup {
public:
    static RatePopup* create() { return engine::makeAndInit<RatePopup>(); }
    bool init();

private:
    void rate();
    void openFeedback();
};
