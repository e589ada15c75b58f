#pragma once

#include "server/ServerState.h"

namespace server {

// Makes a stock run its level's featured challenge. The counts stay for as long as the run does.
void featureChallenge(ServerState& state, const Replay& run);

Service createChallenge;
Service storeChallengeResult;
Service getChallenges;

} // namespace server
