#pragma once

#include <span>

struct LeagueDefinition;

// The league's coins for a place, counted from 1. 0 for a place that it does not list.
int raceRewardFor(const LeagueDefinition* league, int position);

// The coins of the stars won between the two counts.
int starRewardBetween(std::span<const int> rewardPerStar, int starsBefore, int starsNow);
