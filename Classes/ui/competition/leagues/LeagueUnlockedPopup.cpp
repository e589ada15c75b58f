/*
 * Shows the league that the player's rank falls in when the popup is made. No league is passed in,
 * so the new rank must be stored before create() is called.
 */
#include "ui/competition/leagues/LeagueUnlockedPopup.h"

#include "content/GameData.h"
#include "core/utils/Saturate.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/CompetitionParts.h"

using namespace engine;

bool LeagueUnlockedPopup::initStudio(const std::string& file)
{
    const LeagueDefinition* league =
        GameData::getInstance()->getLeagueByRank(saturateToInt(PlayerInfo::instance->getWcRank()));
    // Without a league there is nothing to show, so init fails before loading the layout.
    if (!league || !initPopup(file, Dismissal::None)) {
        return false;
    }
    onClick(layout, "doneButton", [this] { close(); });
    setPicture(layout, "leagueIcon", league->icon);
    setText(layout, "leagueTitle", league->getLocalizedTitle());
    setText(layout, "cupVictoryBonus", std::to_string(league->getVictoryBonus()));
    fadeInCloser(kSlowFadeSeconds);
    return true;
}
