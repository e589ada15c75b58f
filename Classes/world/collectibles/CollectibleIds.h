#pragma once

#include <string>

// The entries of the collectible catalogue that a level asks for by name.
inline const std::string kFuelCanisterId = "fuel-canister";
inline const std::string kDistanceTargetId = "distance-target";
inline const std::string kDailyTokenId = "daily-toolbox-token";

// The background mission of a distance level, whose targets its coin sacks mark.
inline std::string distanceMissionId(const std::string& levelButtonId)
{
    return levelButtonId + "_mission";
}
