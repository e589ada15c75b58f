#pragma once

#include "server/ServerState.h"

namespace server {

// How many of the rivals whom a player met are remembered, the latest first.
constexpr int kRivalsRemembered = 400;

// A drawn ghost of the stock is shown as a rival whose best stands near the ghost's result without being beaten by it
// and who is not already in the race: one whom the viewer has not met lately where there is any, else the one met the
// longest ago. The choice is remembered. A run that a player drove stays theirs.
void dressForRace(ServerState& state, const std::string& viewerId, Replay& run, const std::vector<std::string>& inRace);

} // namespace server
