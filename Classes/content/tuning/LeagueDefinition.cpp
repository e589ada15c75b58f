/*
 * Reads a league from JSON and turns a rank into a badge icon and a ring fill. Both rank functions
 * saturate the rank to an int to find its league through GameData; rankToAngle then works out the
 * progress towards the next league and has progressToAngle scale it.
 */
#include "content/tuning/LeagueDefinition.h"

#include "content/GameData.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"

namespace {

constexpr float kEmptyRing = 0.075f;
constexpr float kRingSpan = 0.85f;

} // namespace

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

std::string leagueIcon(float rank)
{
    const LeagueDefinition* league = GameData::getInstance()->getLeagueByRank(saturateToInt(rank));
    return league ? league->icon : std::string();
}

float progressToAngle(float progress)
{
    // Progress 0 gives 0.075, 0.5 gives 0.5 and 1 gives 0.925.
    return kEmptyRing + kRingSpan * progress;
}

float rankToAngle(float rank)
{
    const LeagueDefinition* league = GameData::getInstance()->getLeagueByRank(saturateToInt(rank));
    const LeagueDefinition* next = GameData::getInstance()->getNextLeague(saturateToInt(rank));
    // With leagues starting at 100 and 200, rank 150 is at 0.5. Without a higher next league the
    // progress is 1, which also keeps the divisor above zero.
    return progressToAngle(
        next && next->minRank > league->minRank ? (rank - league->minRank) / (next->minRank - league->minRank) : 1);
}
