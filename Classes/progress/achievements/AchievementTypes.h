#pragma once

#include <string>

// The ids that the code knows. Any other number of "json/achievements.json" is an id too.
enum class AchievementId : int {
    TutorialFinished = 0,
    ChallengeSent = 9,
    FirstLeague = 12, // plus the league's index
    AllVehicles = 37,
    AllCups = 38,
    AllWorlds = 39,
    FullyUpgraded = 40,
};

constexpr AchievementId leagueAchievement(int leagueIndex)
{
    return static_cast<AchievementId>(static_cast<int>(AchievementId::FirstLeague) + leagueIndex);
}

enum class AchievementType { None, WinRaces, WinCups, TotalDistance, League, Flips, BackFlips, NeckFlips };
AchievementType getAchievementType(const std::string& text);
const std::string& enumToString(AchievementType type);
