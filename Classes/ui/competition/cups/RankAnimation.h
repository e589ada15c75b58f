#pragma once

// The rank that the league ring shows on its way from the rank before a cup to the rank after it. It halts at the edge
// of the starting league until the change of league has been played.
class RankAnimation {
public:
    enum class State { Idle, Moving, NearThreshold, ChangingLeague, LeagueChanged };
    enum class Event { None, ReachedThreshold, Finished };

    RankAnimation() = default;
    // `from` must lie below the top league.
    RankAnimation(float from, float to);

    // `target` is the career's rank as it is now.
    Event advance(float dt, float target);
    void finishLeagueChange() { progressState = State::LeagueChanged; }

    float getDisplayedRank() const { return displayedRank; }
    State getState() const { return progressState; }
    // An unchanged rank counts as falling.
    bool isRising() const { return rising; }
    bool changesLeague() const { return leagueChanges; }

private:
    float displayedRank = 0;
    State progressState = State::Idle;
    bool rising = false;
    bool leagueChanges = false;
    float threshold = 0;
    float speed = 0; // ranks a second, until the league has changed
};
