#pragma once

// How a run ended: the values of a replay's `finishingStatus`.
enum class FinishingStatus { Finished, OutOfFuel, DriverDead, DriverEjected };

// Of a Replay or a LeaderboardItemData.
template <class Run>
FinishingStatus finishingStatusOf(const Run& run)
{
    return static_cast<FinishingStatus>(run.finishingstatus());
}

template <class Run>
bool reachedFinish(const Run& run)
{
    return finishingStatusOf(run) == FinishingStatus::Finished;
}
