/*
 * Answers requests for game settings, the flag, event counters and saved careers. Each handler
 * reads the request, works on the shared server state and fills the reply; returning false refuses
 * the request. Careers are stored whole, one per player, and storing one also refreshes the
 * player's entry in the records.
 */
#include "server/services/Careers.h"

#include "engine/io/AtomicFile.h"

namespace server {

namespace {

bool loadCareer(ServerState& state, const std::string& playerId, GameStatus& career)
{
    return state.database.load(career, "SELECT career FROM careers WHERE playerId = ?1", playerId);
}

} // namespace

bool getGameParameters(ServerState& state, const KRMessage&, KRMessage& reply)
{
    GameParameters& parameters = *reply.mutable_gameparameters();
    parameters.set_servertime(static_cast<int>(state.now()));
    // A file that cannot be read is left out of the reply, and the request still succeeds.
    for (const std::string name : {"gamedata", "economy"}) {
        if (const std::optional<std::string> text = engine::readFile(state.options.dataFolder / (name + ".json"))) {
            JsonObject& document = *parameters.add_jsonobjects();
            document.set_name(name);
            document.set_data(*text);
        }
    }
    return true;
}

bool getFlag(ServerState& state, const KRMessage&, KRMessage& reply)
{
    reply.set_flag(state.options.flag);
    return true;
}

bool incrementCounter(ServerState& state, const KRMessage& request, KRMessage&)
{
    // The game counts a handful of events; names beyond these would only fill the disk.
    constexpr int kMostCounters = 1000;
    // The limit holds back new names only: with 1000 counters stored, a known name still counts up
    // while an unknown one is refused.
    if (state.database.integer("SELECT count(*) >= ?1 AND NOT EXISTS (SELECT 1 FROM counters WHERE name = ?2)"
                               " FROM counters",
                               kMostCounters, request.key()))
        return false;
    // The first event of a name stores 1, and later ones add 1 to it.
    state.database.run("INSERT INTO counters VALUES (?1, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                       request.key());
    return true;
}

bool storeCareer(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    const GameStatus& career = request.gamestatus();
    if (career.playerid().empty() || !career.IsInitialized())
        return false;
    // Only a strictly higher kept version wins: with 7 kept, an offered 6 gets the kept career
    // back, while 7 or 8 is stored and the reply carries no career.
    if (GameStatus kept;
        loadCareer(state, career.playerid(), kept) && kept.cloudsaveversion() > career.cloudsaveversion()) {
        *reply.mutable_gamestatus() = std::move(kept);
        return true;
    }
    state.database.run("REPLACE INTO careers VALUES (?1, ?2)", career.playerid(), career);
    // Comes after the version check, so an outdated career cannot bring back an old name, flag or
    // rank.
    state.records.updatePlayer({career.playerid(), career.playername(), career.flag(), career.wcrank()}, state.now());
    return true;
}

bool getCareer(ServerState& state, const KRMessage& request, KRMessage& reply)
{
    // Asking for the mutable field already creates it, so it is cleared when nothing was loaded;
    // otherwise an unknown player would seem to have an empty career.
    if (!loadCareer(state, request.playerid(), *reply.mutable_gamestatus()))
        reply.clear_gamestatus();
    return true;
}

} // namespace server
