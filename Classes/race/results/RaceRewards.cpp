/*
 * Works out coin rewards from tables without storing anything; paying them out is left to the
 * caller.
 */
#include "race/results/RaceRewards.h"

#include "content/tuning/LeagueDefinition.h"

#include <algorithm>
#include <numeric>

int raceRewardFor(const LeagueDefinition* league, int position)
{
    return league && position >= 1 && position <= std::ssize(league->raceRewards) ? league->raceRewards[position - 1]
                                                                                  : 0;
}

// Subtracts two running totals, with both counts clamped to the table: for rewards {10, 20, 30},
// going from 1 star to 3 gives 60 - 10 = 50.
int starRewardBetween(std::span<const int> rewardPerStar, int starsBefore, int starsNow)
{
    const auto earnedWith = [&](int stars) {
        const auto won = rewardPerStar.first(std::clamp(stars, 0, static_cast<int>(rewardPerStar.size())));
        return std::accumulate(won.begin(), won.end(), 0);
    };
    return earnedWith(starsNow) - earnedWith(starsBefore);
}
