#pragma once

#include "server/ServerState.h"

namespace server {

// Replaces the stock players by those of the replay files in the assets' "ghosts/opponents/" and a population of rivals
// drawn from the stock's seed, unless they were made from the same already. File names and the names inside mean
// nothing: each level's ghosts are put in order of their results and dealt out to a fixed roster, the slowest to the
// lowest rank, so that a name stands for the same strength on every level.
void stockOpponents(ServerState& state);

} // namespace server
