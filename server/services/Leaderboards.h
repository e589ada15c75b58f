#pragma once

#include "server/ServerState.h"

namespace server {

// Pages lie at multiples of their size, and page 0 is the player's, or the top one for a player without a result.
Service getLeaderboardPage;
// A player without a result stands behind everybody.
Service getStandings;
// A level's divisions are its leaderboard cut into tens. Division 0 asks for that of the reference.
Service getDivision;
Service storeDailyPoints;

} // namespace server
