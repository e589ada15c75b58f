/*
 * Fills the popup with the cup's icon and name and closes it from its button.
 */
#include "ui/competition/leagues/CupUnlockedPopup.h"

#include "content/levels/RaceEventDefinition.h"
#include "ui/competition/CompetitionParts.h"

using namespace engine;

bool CupUnlockedPopup::init(const RaceEventDefinition* unlocked)
{
    // Stored before initStudio() runs, which dereferences it unchecked, so the cup must not be
    // null.
    cup = unlocked;
    return initStudio("cup_unlocked_popup.csb");
}

bool CupUnlockedPopup::initStudio(const std::string& file)
{
    if (!initPopup(file, Dismissal::None)) {
        return false;
    }
    onClick(layout, "doneButton", [this] { close(); });
    setPicture(layout, "eventIcon", cup->eventIcon);
    setText(layout, "eventTitle", cup->getLocalizedName());
    fadeInCloser(kSlowFadeSeconds);
    return true;
}
