/*
 * Turns a replay id into the run that a race shows. An id of 0 or more names a stored run; one
 * below 0 packs the numbers of a rival and a board, which lead to the rival's best, then to a
 * ghost near it, which takes on the rival's name, flag and rank. Where no run is found, the caller
 * gets an empty optional.
 */
#include "server/rivals/StandIns.h"

#include <algorithm>
#include <charconv>

namespace server {

namespace {

std::optional<std::int64_t> idOf(const std::string& replayId)
{
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(replayId.data(), replayId.data() + replayId.size(), id);
    // Parsing stops at the first foreign character, so without the check of the end "12x" would
    // pass as 12. Empty or overflowing text sets the error.
    if (error != std::errc() || end != replayId.data() + replayId.size())
        return std::nullopt;
    return id;
}

// The ghosts of the level that are not taken: first the nearest that does not beat the score, else the nearest that
// does.
std::optional<std::int64_t> ghostNear(Database& database, const std::string& levelId, double score,
                                      const std::vector<std::int64_t>& taken)
{
    // A lower score is better, and the first sort key is 0 or 1: for a best of 50, ghosts of 47,
    // 52 and 60 come as 52, 60, 47. Equal distances go by id, which keeps the choice stable.
    Rows ghosts = database.query("SELECT runs.id FROM runs JOIN players ON players.id = playerId"
                                 " WHERE stock AND levelId = ?1"
                                 " ORDER BY runs.score < ?2, abs(runs.score - ?2), runs.id",
                                 levelId, score);
    while (ghosts.next()) {
        const std::int64_t id = ghosts.integer(0);
        if (std::ranges::find(taken, id) == taken.end())
            return id;
    }
    return std::nullopt;
}

std::optional<Shown> loadStored(Database& database, std::int64_t id)
{
    Shown shown{.source = id};
    if (!database.load(shown.run, "SELECT replay FROM runs WHERE id = ?1", id))
        return std::nullopt;
    return shown;
}

} // namespace

std::int64_t standInId(std::size_t rivalNumber, std::size_t boardNumber)
{
    // Rival 3 on board 5 gives -3077; 3077 / 1024 and 3077 % 1024 give 3 and 5 back. A board
    // number of 1024 or more would read as a later rival's.
    return -static_cast<std::int64_t>(rivalNumber) * kBoardsPerRival - static_cast<std::int64_t>(boardNumber);
}

std::optional<Shown> loadShown(Database& database, const std::string& replayId, const std::vector<std::int64_t>& taken)
{
    const std::optional<std::int64_t> id = idOf(replayId);
    if (!id || *id >= 0)
        return id ? loadStored(database, *id) : std::nullopt;

    Rows best = database.query("SELECT playerId, levelId, score FROM bests JOIN stockBoards ON board = name"
                               " WHERE runId = ?1 AND playerId = 'rival-' || ?2 AND number = ?3",
                               *id, -*id / kBoardsPerRival, -*id % kBoardsPerRival);
    if (!best.next())
        return std::nullopt;
    const std::string playerId = best.text(0);
    const std::optional<std::int64_t> ghost = ghostNear(database, best.text(1), best.real(2), taken);
    std::optional<Shown> shown = ghost ? loadStored(database, *ghost) : std::nullopt;
    if (shown)
        dressAs(database, playerId, shown->run);
    return shown;
}

void dressAs(Database& database, const std::string& playerId, Replay& run)
{
    Rows player = database.query("SELECT name, flag, rank FROM players WHERE id = ?1", playerId);
    if (!player.next())
        return;
    // Only the identity changes; the level and the result stay those of the ghost.
    run.set_playerid(playerId);
    run.set_playername(player.text(0));
    run.set_flag(player.text(1));
    run.set_wcrank(static_cast<float>(player.real(2)));
    run.clear_sessionid();
}

} // namespace server
