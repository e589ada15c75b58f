/*
 * A popup bound to one cup: init() keeps a plain pointer to the definition, which initStudio()
 * reads to fill the layout.
 */
#pragma once

#include "core/screens/Popup.h"

struct RaceEventDefinition;

// Announces a cup that has just been unlocked.
class CupUnlockedPopup : public Popup {
public:
    static CupUnlockedPopup* create(const RaceEventDefinition* cup)
    {
        return engine::makeAndInit<CupUnlockedPopup>(cup);
    }
    bool init(const RaceEventDefinition* unlocked);

private:
    bool initStudio(const std::string& file);

    const RaceEventDefinition* cup = nullptr;
};
