#include "content/tuning/LeagueDefinition.h"

#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"

LeagueDefinition::LeagueDefinition(const nlohmann::json& json)
{
    const JsonParser parser("LeagueDefinition", json);
    parser.get("title", title);
    parser.get("minRank", minRank);
    parser.get("icon", icon);
    parser.get("cupBackground", cupBackground);
    parser.get("raceRewards", raceRewards);
    parser.get("majorLeagueLevel", majorLeagueLevel);
    parser.get("majorTitle", majorTitle);
    parser.get("majorIcon", majorIcon);
}

std::string LeagueDefinition::getLocalizedTitle() const
{
    return localized(title);
}

std::string LeagueDefinition::getLocalizedMajorTitle() const
{
    return localized(majorTitle);
}
