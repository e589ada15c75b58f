/*
 * Moves the displayed rank towards a target by one step per advance, and reports when it arrives
 * or when it meets the edge of the starting league. At that edge it stands still until
 * finishLeagueChange is called, then goes on at the new league's speed.
 */
#include "ui/competition/cups/RankAnimation.h"

#include "content/GameData.h"
#include "core/utils/Saturate.h"

#include <algorithm>

namespace {

constexpr float kSecondsToRise = 2;
// Ranks a second. Without a floor, a tiny gain would move by less than a float can tell and never arrive.
constexpr float kSlowestSpeed = 0.001f;
constexpr float kSpeedInNewLeague = 0.5f;
constexpr float kFallingSpeed = 0.4f;
constexpr float kNearThresholdRanks = 0.1f;

} // namespace

RankAnimation::RankAnimation(float from, float to)
    : displayedRank(from), progressState(State::Moving), rising(to > from)
{
    const GameData* data = GameData::getInstance();
    const LeagueDefinition* oldLeague = data->getLeagueByRank(saturateToInt(from));
    const LeagueDefinition* newLeague = data->getLeagueByRank(saturateToInt(to));
    leagueChanges = newLeague != oldLeague;
    threshold = (rising ? data->getNextLeague(saturateToInt(from)) : oldLeague)->minRank;
    // With a change of league the time to rise covers the way to the new league's edge, not to the
    // final rank. From 3.2 with the edge at 4, the gain of 0.8 gives 0.4 ranks a second.
    const float gain = (leagueChanges ? newLeague->minRank : to) - from;
    speed = rising ? std::max(gain / kSecondsToRise, kSlowestSpeed) : kFallingSpeed;
}

RankAnimation::Event RankAnimation::advance(float dt, float target)
{
    if (progressState == State::Idle || progressState == State::ChangingLeague) {
        return Event::None;
    }
    const float direction = rising ? 1 : -1;
    // The target may have moved since the last frame, even behind the displayed rank; the
    // animation then ends on it. Written as a negation, the test also ends on a NaN.
    if (!(direction * (target - displayedRank) > 0)) {
        displayedRank = target;
        progressState = State::Idle;
        return Event::Finished;
    }
    const float step = (rising && progressState == State::LeagueChanged ? kSpeedInNewLeague : speed) * dt;
    displayedRank = rising ? std::min(displayedRank + step, target) : std::max(displayedRank - step, target);

    // One long step may pass both marks.
    const float toThreshold = direction * (threshold - displayedRank);
    // LeagueChanged matches neither test, so the edge is reported once. Within one league the edge
    // brings no halt.
    if (progressState == State::Moving && toThreshold <= kNearThresholdRanks) {
        progressState = State::NearThreshold;
    }
    if (progressState == State::NearThreshold && toThreshold <= 0 && leagueChanges) {
        progressState = State::ChangingLeague;
        return Event::ReachedThreshold;
    }
    return Event::None;
}
