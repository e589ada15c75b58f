#pragma once

#include "server/ServerState.h"

namespace server {

using GhostList = google::protobuf::RepeatedPtrField<Replay>;

// Whether an uploaded run is whole, and its numbers possible.
bool isSoundRun(const Replay& run);
// Appends a stored run in the form of a ghost, unless it is unknown or its player is in the list.
void addGhost(ServerState& state, const std::string& replayId, GhostList& ghosts);

Service storeRun;
Service getReplay;
// The runs that the request names, then the nearest to each of its reference times or distances.
Service getGhostsNearReferences;

} // namespace server
