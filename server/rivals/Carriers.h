#pragma once

#include "server/ServerState.h"

namespace server {

// The rivals whom a player has met lately are passed over while others are left: with three a race, a rival comes
// back no sooner than some twenty races later.
constexpr int kRivalsRemembered = 75;

// A drawn ghost of the stock is shown as a rival whose best stands near the ghost's result without being beaten by it,
// one whom the viewer has not met lately and who is not already in the race. The choice is remembered. A run that a
// player drove stays theirs.
void dressForRace(ServerState& state, const std::string& viewerId, Replay& run, const std::vector<std::string>& inRace);

} // namespace server
