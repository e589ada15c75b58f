#pragma once

class Challenge;
class Replay;

// Stands for the time of a run that did not reach the finish, in seconds.
constexpr float kUnfinishedTime = 99999;

// Counts one player's attempt into a challenge whose yourBest is that player's. Each player is one win or one loss,
// judged by the best attempt, so an attempt that is no better changes nothing.
void tallyChallengeAttempt(Challenge& challenge, const Replay& attempt, bool distanceLevel);
