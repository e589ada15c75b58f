/*
 * Declares the credits popup and its text, which can be fetched without it.
 */
#pragma once

#include "core/screens/Popup.h"

std::string getLocalizedCredits();

class CreditsPopup : public Popup {
public:
    static CreditsPopup* create() { return engine::makeAndInit<CreditsPopup>(); }
    bool init();

    void closeDialog() { dismiss(); }
};
