/*
 * Runs tournaments as sessions that repeat by the clock. The times and the id of a session follow
 * from the catalogue and the current time, so a session is stored only when somebody enters it,
 * together with its stock opponents. The stored status holds the participants and teams; the races
 * are drawn again and the results looked up anew for each reply that shows them. Ghosts come from
 * the same entries as the results.
 */
#include "server/services/Tournaments.h"

#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/TournamentDraw.h"
#include "server/Matchmaking.h"
#include "server/services/Runs.h"

#include <algorithm>

namespace server {

namespace {

constexpr int kOpponentsPerSession = 7;
// A session holds as many as its screens list and its reply carries with ease; those who come later race in a session
// of their own beside it, in the same races and by the same clock, up to a number of such that bounds what one entry
// looks through.
constexpr int kMostEntrants = 100;
constexpr int kMostSessionsAtOnce = 100;
constexpr int kMaxLadderPoints = 100;
constexpr int kMinLadderPoints = 10;

struct TeamName {
    const char* id;
    const char* name;
};
constexpr TeamName kTeams[] = {{"foxes", "Dune Foxes"}, {"goats", "Ridge Goats"}};

// Sessions start at multiples of the loop, so calls within one joining window agree on the times.
// With a loop of 100 and a window of 30, time 220 gives the session from 200; at 250 that window
// has closed at 230, and the session from 300 is returned. The loop must not be 0, as it divides.
TournamentStatus openSession(const Tournament& tournament, std::int64_t now)
{
    std::int64_t start = now - now % tournament.loop;
    if (now >= start + tournament.joinWindow)
        start += tournament.loop;
    TournamentStatus status;
    status.set_tournamentid(tournament.id);
    status.set_starttimestamp(static_cast<int>(start));
    status.set_joinendtimestamp(static_cast<int>(start + tournament.joinWindow));
    status.set_endtimestamp(static_cast<int>(start + tournament.duration));
    status.set_maxladderpoints(kMaxLadderPoints);
    status.set_minladderpoints(kMinLadderPoints);
    return status;
}

// The first session of an open tournament; the later ones beside it are numbered from 2.
std::string sessionIdOf(const TournamentStatus& status, int number = 1)
{
    // The end time tells the rounds of one tournament apart: "dunes@1000" is followed by
    // "dunes@1000/2" for the second session beside it.
    const std::string first = status.tournamentid() + "@" + std::to_string(status.endtimestamp());
    return number == 1 ? first : first + "/" + std::to_string(number);
}

// Without a stored session the status is left as it was, which lets enterTournament go on with the
// freshly opened one.
bool loadSession(ServerState& state, const std::string& sessionId, TournamentStatus& status)
{
    return state.database.load(status, "SELECT status FROM sessions WHERE id = ?1", sessionId);
}

// The end time goes into the draw, so sessions side by side, which share it, share their races. A
// tournament that is not in the catalogue has no races, and so its session shows no results.
std::vector<std::string> racesOf(const ServerState& state, const TournamentStatus& status)
{
    const Tournament* tournament = state.catalogue.findTournament(status.tournamentid());
    if (!tournament)
        return {};
    return drawTournamentRaces(tournament->raceIdPool, tournament->raceCount, status.endtimestamp());
}

bool hasParticipant(const TournamentStatus& status, const std::string& playerId)
{
    const auto isPlayer = [&](const TournamentParticipant& other) { return other.playerid() == playerId; };
    return std::any_of(status.participants().begin(), status.participants().end(), isPlayer);
}

void addParticipant(ServerState& state, TournamentStatus& status, const std::string& playerId, const std::string& name)
{
    // Entering again changes nothing, neither the team nor the averages.
    if (hasParticipant(status, playerId))
        return;
    TournamentParticipant& participant = *status.add_participants();
    participant.set_playerid(playerId);
    participant.set_playername(name);
    // The new participant is already counted here, so the first gets index 1 % 2 = 1, the second
    // 0, and the teams fill in turn.
    participant.set_teamid(kTeams[status.participants_size() % std::size(kTeams)].id);
    participant.set_sessionid(status.sessionid());
    participant.set_wcrank(state.records.rankOf(playerId));
    Rows player = state.database.query("SELECT flag FROM players WHERE id = ?1", playerId);
    participant.set_flag(player.next() ? player.text(0) : kDefaultFlag);

    const auto joined = static_cast<float>(status.participants_size());
    status.set_njoined(status.participants_size());
    // A running mean of the ranks: with 7 participants averaging 10, an eighth of rank 18 gives 10
    // + 8 / 8 = 11. The count must already include the newcomer.
    status.set_strengthoffield(status.strengthoffield() + (participant.wcrank() - status.strengthoffield()) / joined);
}

// Prepares a session in memory only; the caller stores it once the founder has been added as well.
void foundSession(ServerState& state, TournamentStatus& status, const std::string& sessionId,
                  const std::string& founderId)
{
    // Set before anyone is added, since addParticipant copies it into the participant.
    status.set_sessionid(sessionId);
    for (const TeamName& name : kTeams) {
        Team& team = *status.add_teams();
        team.set_id(name.id);
        team.set_name(name.name);
    }
    // Stock players closest in rank to the founder. A founder who is not yet known counts as rank
    // 0.
    Rows nearest = state.database.query("SELECT id, name FROM players WHERE stock ORDER BY abs(rank - ?1) LIMIT ?2",
                                        state.records.rankOf(founderId), kOpponentsPerSession);
    // These rows stay open while addParticipant runs its queries. That works because their SQL
    // texts differ from this one.
    while (nearest.next())
        addParticipant(state, status, nearest.text(0), nearest.text(1));
}

// The id of the participant's best run in the session, or the empty text.
std::string entryOf(ServerState& state, const TournamentStatus& status, const std::string& playerId,
                    const std::string& levelId)
{
    // A stock player may enter any stored run on the level, others only one from this session that
    // was stored by its end. The lowest score wins, and of equal ones the earlier run.
    // Records::dropOldRuns picks the run that it spares by the same order, so the two must change
    // together.
    Rows best =
        state.database.query("SELECT runs.id FROM runs JOIN players ON players.id = playerId"
                             " WHERE playerId = ?1 AND levelId = ?2"
                             " AND (stock OR (sessionId = ?3 AND storedAt <= ?4)) ORDER BY score, runs.id LIMIT 1",
                             playerId, levelId, status.sessionid(), status.endtimestamp());
    if (best.next())
        return best.text(0);
    // A rival who drove none of the ghosts enters with the best on the board.
    Rows standIn = state.database.query("SELECT runId FROM bests JOIN stockBoards ON board = name"
                                        " WHERE playerId = ?1 AND levelId = ?2 AND runId < 0",
                                        playerId, levelId);
    return standIn.next() ? standIn.text(0) : "";
}

void addResult(TournamentStatus& status, const std::string& replayId, const Replay& run)
{
    LeaderboardItemData& result = *status.add_raceresults();
    result.set_playerid(run.playerid());
    result.set_playername(run.playername());
    result.set_flag(run.flag());
    result.set_vehicleid(run.vehicle());
    result.set_levelid(run.levelid());
    result.set_sessionid(status.sessionid());
    result.set_replayid(replayId);
    result.set_time(run.time());
    result.set_distance(run.distance());
    result.set_finishingstatus(run.finishingstatus());
}

// Appends to whatever results the status holds, so it must be given one without any. A participant
// whose run cannot be loaded is left out of that race.
void addResults(ServerState& state, TournamentStatus& status)
{
    for (const std::string& levelId : racesOf(state, status)) {
        for (const TournamentParticipant& participant : status.participants()) {
            const std::string replayId = entryOf(state, status, participant.playerid(), levelId);
            if (const std::optional<Replay> run = state.records.loadRun(replayId))
                addResult(status, replayId, *run);
        }
    }
}

} // namespace

bool getAvailableTournaments(ServerState& state, const KRMessage&, KRMessage& reply)
{
    for (const Tournament& tournament : state.catalogue.tournaments) {
        TournamentStatus& status = *reply.add_availabletournaments() = openSession(tournament, state.now());
        // Only the count is taken from the stored session. It includes the stock opponents: the
        // first player to enter makes it 8 if 7 of them were found. A session that nobody has
        // entered has no row, and its count stays unset.
        if (TournamentStatus joined; loadSession(state, sessionIdOf(status), joined))
            status.set_njoined(joined.njoined());
    }
    return true;
}

bool enterTournament(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const Tournament* tournament = state.catalogue.findTournament(request.tournamentid());
    const TournamentParticipant& player = request.participantinfo();
    if (!tournament || player.playerid().empty())
        return false;
    // Once the joining window has closed, this is the next session, so a late entry goes there.
    const TournamentStatus open = openSession(*tournament, state.now());
    TournamentStatus& status = *reply.mutable_tournamentstatus();
    // Stops at the first session that is not yet stored, that already holds the player, or that
    // has room. A full session still accepts a player who is in it, so entering again returns it
    // instead of a second place elsewhere.
    for (int number = 1;; ++number) {
        if (number > kMostSessionsAtOnce)
            return false;
        // The round before may have loaded a full session into the reply; a new one must start
        // without its participants.
        status = open;
        const std::string sessionId = sessionIdOf(open, number);
        if (!loadSession(state, sessionId, status)) {
            foundSession(state, status, sessionId, player.playerid());
            break;
        }
        if (hasParticipant(status, player.playerid()) || status.participants_size() < kMostEntrants)
            break;
    }
    addParticipant(state, status, player.playerid(), player.playername());
    // Stored before the results are added. The other way round, they would be saved with the
    // session, and getTournamentStatus would append a second set to them.
    state.database.run("REPLACE INTO sessions VALUES (?1, ?2)", status.sessionid(), status);
    addResults(state, status);
    return true;
}

bool getTournamentStatus(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    if (!loadSession(state, request.sessionid(), *reply.mutable_tournamentstatus()))
        return false;
    addResults(state, *reply.mutable_tournamentstatus());
    return true;
}

bool getTournamentGhosts(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    TournamentStatus status;
    if (!loadSession(state, request.sessionid(), status))
        return false;
    RaceGhosts ghosts{*reply.mutable_replays()};
    for (const TournamentParticipant& participant : status.participants()) {
        // The size of the reply is tested, not the number of participants tried: one without an
        // entry, or whose ghost is refused, leaves the place to the next. Stock opponents joined
        // first and so are tried first.
        if (participant.playerid() != request.playerid() && reply.replays_size() < kOpponentsPerRace)
            addGhost(state, entryOf(state, status, participant.playerid(), request.levelid()), ghosts);
    }
    return true;
}

} // namespace server
