#pragma once

#include "server/ServerState.h"
#include "server/rivals/StandIns.h"

namespace server {

using GhostList = google::protobuf::RepeatedPtrField<Replay>;

// The ghosts of one race, and the stored runs that they show.
struct RaceGhosts {
    GhostList& list;
    std::vector<std::int64_t> sources = {};

    bool holdsPlayer(const std::string& playerId) const;
    std::vector<std::string> playerIds() const;
};

// Each reference or replay id is a search of the board or a load of a run. The game asks for a race's few opponents.
constexpr int kMostGhostsAsked = 64;

// Whether an uploaded run is whole, on a level of the game, and its numbers possible. A run on an invented level would
// only fill the disk.
bool isSoundRun(const ServerState& state, const Replay& run);
// Appends a stored run in the form of a ghost, unless it is unknown, or its player or the run it shows is in the race.
void addGhost(ServerState& state, const std::string& replayId, RaceGhosts& ghosts);
// The same for a run already loaded.
void addGhost(Shown shown, RaceGhosts& ghosts);

Service storeRun;
Service getReplay;
// The runs that the request names, then the nearest to each of its reference times or distances.
Service getGhostsNearReferences;

} // namespace server
