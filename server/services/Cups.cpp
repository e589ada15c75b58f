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

// Whether each race's run in the cup beats holding the throttle there. A cup stored short of a race has no run there,
// and one of another level is not shown in it.
std::vector<bool> racesBeaten(ServerState& state, const Cup& cup, const std::vector<std::string>& levelIds)
{
    std::vector<bool> beaten(levelIds.size(), false);
    for (std::size_t race = 0; race < levelIds.size() && race < static_cast<std::size_t>(cup.replayids_size());
         ++race) {
        const std::optional<Shown> shown = loadShown(state.database, cup.replayids(static_cast<int>(race)));
        beaten[race] = shown && shown->run.levelid() == levelIds[race] && beatsSkillFloor(state, shown->run);
    }
    return beaten;
}

// How many of the slowest who beat holding the throttle in a race are looked at to bring one into the cup.
constexpr std::size_t kMostNewcomersTried = 12;

// A cup that a rival finished may be slower than their bests, so each race is judged by the runs that the cups hold.
// Where none of them beats holding the throttle, the slowest player not yet in the cup who beats it there comes in with
// their whole cup, in the place of the last rival without whom every race that is beaten stays beaten, counting the
// newcomer's runs. So no race loses its last rival who beats the throttle; one that none of the few looked at can mend
// is left as it is.
void askForSkillInEveryRace(ServerState& state, const KRMessage& request, const std::vector<std::string>& levelIds,
                            std::vector<std::string>& rivals, google::protobuf::RepeatedPtrField<Cup>& cups)
{
    std::vector<std::vector<bool>> beaten; // by each rival's cup, race by race
    for (const Cup& cup : cups)
        beaten.push_back(racesBeaten(state, cup, levelIds));
    const auto beatenBy = [&](std::size_t race, std::size_t without) {
        for (std::size_t rival = 0; rival < beaten.size(); ++rival) {
            if (rival != without && beaten[rival][race])
                return true;
        }
        return false;
    };
    for (std::size_t race = 0; race < levelIds.size(); ++race) {
        if (beatenBy(race, beaten.size()))
            continue;
        for (const std::string& candidate :
             playersBeatingSkillFloor(state, request.playerid(), levelIds[race], kMostNewcomersTried + rivals.size())) {
            if (std::ranges::find(rivals, candidate) != rivals.end())
                continue;
            Cup cup = cupOf(state, candidate, request.cupid(), levelIds);
            std::vector<bool> brought = racesBeaten(state, cup, levelIds);
            if (!brought[race])
                continue;
            const auto canGive = [&](std::size_t giver) {
                for (std::size_t other = 0; other < levelIds.size(); ++other) {
                    if (!brought[other] && beatenBy(other, beaten.size()) && !beatenBy(other, giver))
                        return false;
                }
                return true;
            };
            std::size_t giver = rivals.size();
            while (giver > 0 && !canGive(giver - 1))
                --giver;
            if (giver == 0)
                continue;
            *cups.Mutable(static_cast<int>(giver - 1)) = std::move(cup);
            rivals[giver - 1] = candidate;
            beaten[giver - 1] = std::move(brought);
            break;
        }
    }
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
    if (asksForSkill)
        askForSkillInEveryRace(state, request, levelIds, rivals, *reply.mutable_cups());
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
