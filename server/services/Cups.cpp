#include "server/services/Cups.h"

#include "server/Matchmaking.h"
#include "server/rivals/Carriers.h"
#include "server/services/Runs.h"

#include <algorithm>
#include <vector>

namespace server {

namespace {

// The runs of the cup's opponents come first, and the drawn ghosts fill up the race, each shown as a rival.
void fillRace(ServerState& state, const std::string& playerId, const std::string& levelId,
              const std::vector<std::string>& replayIds, WCRace& race)
{
    RaceGhosts ghosts{*race.mutable_replays()};
    const auto load = [&](const std::string& replayId) {
        std::optional<Shown> shown;
        if (ghosts.list.size() < kOpponentsPerRace)
            shown = loadShown(state.database, replayId, ghosts.sources);
        if (shown && (shown->run.levelid() != levelId || shown->run.playerid() == playerId))
            shown.reset();
        return shown;
    };
    for (const std::string& replayId : replayIds) {
        if (std::optional<Shown> shown = load(replayId))
            addGhost(std::move(*shown), ghosts);
    }
    const bool asksForSkill = state.catalogue.levelsAskingForSkill.contains(levelId);
    for (const LeaderboardItemData& opponent :
         matchOpponents(state, playerId, levelId, kOpponentsPerRace, asksForSkill)) {
        if (std::optional<Shown> shown = load(opponent.replayid())) {
            dressForRace(state, playerId, shown->run, ghosts.playerIds());
            addGhost(std::move(*shown), ghosts);
        }
    }
    for (const float rank : ranksAfterRace(state.records.rankOf(playerId)))
        race.add_racefinishwcranks(rank);
}

// The cup that the opponent finished, or else one made of their bests. Where a run is missing, its id matches none and
// that race is filled up.
Cup cupOf(ServerState& state, const std::string& opponentId, const std::string& cupId,
          const std::vector<std::string>& levelIds)
{
    Cup cup;
    if (state.database.load(cup, "SELECT cup FROM cups WHERE playerId = ?1 AND cupId = ?2", opponentId, cupId))
        return cup;
    cup.set_cupid(cupId);
    for (const std::string& levelId : levelIds) {
        const std::string board = boardOf(levelId, state.catalogue.measureOf(levelId));
        cup.add_replayids(std::to_string(
            state.database.integer("SELECT runId FROM bests WHERE playerId = ?1 AND board = ?2", opponentId, board)));
    }
    return cup;
}

} // namespace

bool getCupRace(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    if (request.replayids_size() > kMostGhostsAsked)
        return false;
    fillRace(state, request.playerid(), request.levelid(), {request.replayids().begin(), request.replayids().end()},
             *reply.mutable_wcrace());
    return true;
}

bool getCups(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const auto found = state.catalogue.cupLevels.find(request.cupid());
    if (found == state.catalogue.cupLevels.end())
        return false;
    const std::vector<std::string>& levelIds = found->second;

    const bool asksForSkill = state.catalogue.cupsAskingForSkill.contains(request.cupid());
    std::vector<std::string> rivals; // whose each cup is
    for (const auto& opponent :
         matchOpponents(state, request.playerid(), levelIds.front(), kOpponentsPerRace, asksForSkill)) {
        *reply.add_cups() = cupOf(state, opponent.playerid(), request.cupid(), levelIds);
        rivals.push_back(opponent.playerid());
    }
    // A cup that a rival finished may be slower than their bests. Where none of them beats holding the throttle, the
    // last who alone beats it in no earlier race gives way to the slowest rival not yet in the cup who does.
    std::vector<bool> keeps(rivals.size(), false);
    for (std::size_t race = 0; asksForSkill && race < levelIds.size() && !rivals.empty(); ++race) {
        // A cup stored short of a race has no run there.
        const auto beats = [&](const Cup& cup) {
            if (static_cast<int>(race) >= cup.replayids_size())
                return false;
            const std::optional<Shown> shown = loadShown(state.database, cup.replayids(static_cast<int>(race)));
            return shown && beatsSkillFloor(state, shown->run);
        };
        if (const auto beater = std::ranges::find_if(reply.cups(), beats); beater != reply.cups().end()) {
            if (std::count_if(beater, reply.cups().end(), beats) == 1)
                keeps[static_cast<std::size_t>(beater - reply.cups().begin())] = true;
            continue;
        }
        const auto giving = std::ranges::find(keeps.rbegin(), keeps.rend(), false);
        if (giving == keeps.rend())
            continue;
        const auto index = static_cast<std::size_t>(keeps.rend() - giving - 1);
        for (const std::string& candidate : playersBeatingSkillFloor(state, request.playerid(), levelIds[race])) {
            if (std::ranges::find(rivals, candidate) != rivals.end())
                continue;
            Cup cup = cupOf(state, candidate, request.cupid(), levelIds);
            if (!beats(cup))
                continue;
            *reply.mutable_cups()->Mutable(static_cast<int>(index)) = std::move(cup);
            rivals[index] = candidate;
            keeps[index] = true;
            break;
        }
    }
    std::vector<std::string> firstRace;
    for (const Cup& cup : reply.cups())
        firstRace.push_back(cup.replayids(0));
    fillRace(state, request.playerid(), levelIds.front(), firstRace, *reply.mutable_wcrace());
    return true;
}

bool storeCup(ServerState& state, const KRMessage& request, KRMessage&)
{
    if (request.cups_size() != 1 || !request.cups(0).IsInitialized() || request.cups(0).replayids().empty() ||
        !state.catalogue.cupLevels.contains(request.cups(0).cupid()))
        return false;
    const Cup& cup = request.cups(0);
    // The request names no player, but its runs do.
    const std::optional<Replay> firstRun = state.records.loadRun(cup.replayids(0));
    if (firstRun)
        state.database.run("REPLACE INTO cups VALUES (?1, ?2, ?3)", firstRun->playerid(), cup.cupid(), cup);
    return firstRun.has_value();
}

} // namespace server
