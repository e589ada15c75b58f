#pragma once

#include "server/ServerState.h"

namespace server {

// Of each tournament, the session that can be joined now, or else the next.
Service getAvailableTournaments;
// A new session is filled with stock opponents, who enter their best runs.
Service enterTournament;
Service getTournamentStatus;
Service getTournamentGhosts;

} // namespace server
