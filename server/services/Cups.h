#pragma once

#include "server/ServerState.h"

namespace server {

// One race: the runs that the request names, filled up with matched opponents.
Service getCupRace;
// The opponents of a whole cup, and its first race.
Service getCups;
Service storeCup;

} // namespace server
