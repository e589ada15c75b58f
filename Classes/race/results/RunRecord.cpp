/*
 * Compares a run with the two earlier bests. For distance a negative best means none yet, for time
 * zero or less does, and only a finished run can set a time.
 */
#include "race/results/RunRecord.h"

#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "race/RaceInfo.h"

RunRecord::RunRecord(const RaceInfo& race, const Replay& run, bool byDistance)
{
    const auto beats = [&](float best) {
        if (byDistance)
            return best < 0 || best < run.distance();
        return reachedFinish(run) && (best <= 0 || run.time() < best);
    };
    // A challenge is driven with someone else's car.
    if (race.getGameMode() != GameMode::Challenge) {
        allTime = beats(race.personalBest);
        withVehicle = beats(race.personalBestWithVehicle);
    }
}
