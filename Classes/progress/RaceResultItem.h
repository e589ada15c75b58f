#pragma once

#include "engine/protobuf/FinishingStatus.h"

#include <string>

// One row of a race's result table.
struct RaceResultItem {
    std::string playerId;
    std::string playerName;
    float value = 0; // seconds, or metres on a distance level
    FinishingStatus finishingStatus = FinishingStatus::Finished;
    float wcRank = 0;
    std::string flag;

    bool finished() const { return finishingStatus == FinishingStatus::Finished; }

    static bool DistanceSortPredicate(const RaceResultItem& a, const RaceResultItem& b) { return a.value > b.value; }
    // Finished runs first, fastest first. Unfinished runs are all equal.
    static bool TimeSortPredicate(const RaceResultItem& a, const RaceResultItem& b)
    {
        return a.finished() && (!b.finished() || a.value < b.value);
    }
};
