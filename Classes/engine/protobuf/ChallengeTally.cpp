/*
 * Updates a challenge's win and loss totals and the player's best result after an attempt. Both
 * runs are reduced to a time and a distance, then compared by distance or by time depending on the
 * level. A challenge counts once, as a win or a loss, and a later attempt can only turn the loss
 * into a win.
 */
#include "engine/protobuf/ChallengeTally.h"

#include "engine/protobuf/dnw2_messages.pb.h"

namespace {

LeaderboardItemData resultOf(const Replay& run, bool distanceLevel)
{
    LeaderboardItemData result;
    // A run that did not finish a timed level gets the sentinel time, so it never beats the
    // challenger.
    result.set_time(distanceLevel || run.finishingstatus() == 0 ? run.time() : kUnfinishedTime);
    result.set_distance(run.distance());
    return result;
}

bool improves(const LeaderboardItemData& result, const LeaderboardItemData& best, bool distanceLevel)
{
    return distanceLevel ? result.distance() > best.distance() : result.time() < best.time();
}

// An equal time wins, but an equal distance does not.
bool beats(const LeaderboardItemData& result, const LeaderboardItemData& challenger, bool distanceLevel)
{
    if (distanceLevel) {
        return result.distance() > challenger.distance();
    }
    return result.time() < kUnfinishedTime && result.time() <= challenger.time();
}

} // namespace

void tallyChallengeAttempt(Challenge& challenge, const Replay& attempt, bool distanceLevel)
{
    const LeaderboardItemData result = resultOf(attempt, distanceLevel);
    const LeaderboardItemData challenger = resultOf(challenge.challengerreplay(), distanceLevel);
    const bool wins = beats(result, challenger, distanceLevel);

    if (!challenge.has_yourbest()) {
        challenge.set_totalwins(challenge.totalwins() + (wins ? 1 : 0));
        challenge.set_totallosses(challenge.totallosses() + (wins ? 0 : 1));
    } else if (!improves(result, challenge.yourbest(), distanceLevel)) {
        // Without a better result neither the totals nor the best change.
        return;
    } else if (wins && !beats(challenge.yourbest(), challenger, distanceLevel)) {
        // Against 30 seconds, a first run of 35 counts as a loss; 29 then moves it to the wins,
        // and 28 only updates the best.
        challenge.set_totalwins(challenge.totalwins() + 1);
        challenge.set_totallosses(std::max(0, challenge.totallosses() - 1));
    }
    challenge.mutable_yourbest()->MergeFrom(result);
}
