#pragma once

#include "engine/protobuf/dnw2_messages.pb.h"
#include "server/storage/Database.h"

#include <optional>
#include <vector>

namespace server {

// A rival who drove none of the recorded ghosts has, for each best, a replay id of its own below 0. Such an id stands
// for the recorded ghost of the level whose result comes nearest to that best without beating it, dressed as the
// rival: the run that a player sees is never better than the best on the board.
constexpr std::int64_t kBoardsPerRival = 1024;

std::int64_t standInId(std::size_t rivalNumber, std::size_t boardNumber);

// A run as a race shows it, and the stored run that it shows.
struct Shown {
    Replay run;
    std::int64_t source = 0;
};

// Nothing for an id that names no run. A stand-in shows the nearest ghost that is not among `taken`, so that one race
// never shows one ghost twice.
std::optional<Shown> loadShown(Database& database, const std::string& replayId,
                               const std::vector<std::int64_t>& taken = {});

// Gives the run to the player, who is stored.
void dressAs(Database& database, const std::string& playerId, Replay& run);

} // namespace server
