/*
 * Keeps the player's view of the tournaments: the catalogue, the statuses on offer and the joined
 * ones, all refreshed through CareerServer. Loading the catalogue requests a status for each
 * tournament that has an entry in PlayerInfo. The replies reach updateStatus, which replaces the
 * joined status, recalculates its points and then raises the events. Attempts are counted in the
 * PlayerInfo entries, which are found by tournament id, or by session id through the joined list.
 */
#include "progress/TournamentManager.h"

#include "content/RecordListJson.h"
#include "core/json/JsonParser.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/CareerServer.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceInfoData.h"

using namespace engine;

namespace {

// The id is read while statuses are being removed, so it must outlive them.
void eraseTournament(TournamentManager::StatusList& list, const std::string& tournamentId)
{
    std::erase_if(list, [&](const auto& status) { return status->tournamentid() == tournamentId; });
}

// Null when the player has not joined, or there is no such race.
int* attemptsOn(const std::string& tournamentId, int raceIndex)
{
    TournamentPlayerStatus* entry = PlayerInfo::instance->getActiveTournament(tournamentId);
    // The index is checked here because the protobuf accessor does not accept one outside the
    // field.
    const bool exists = entry && raceIndex >= 0 && raceIndex < entry->remainingattempts_size();
    // Points into the career entry itself, so a write through it changes the stored count.
    return exists ? entry->mutable_remainingattempts()->Mutable(raceIndex) : nullptr;
}

} // namespace

TournamentManager* TournamentManager::getInstance()
{
    static TournamentManager instance;
    return &instance;
}

void TournamentManager::initTournaments(const std::string& text)
{
    const nlohmann::json document = parseJsonString(text);
    parseJson(getJsonMember(document, "tournaments"), definitions);
    // Needs the definitions in place, since it walks them to find what to request.
    updateActiveTournaments();
}

TournamentDefinition* TournamentManager::getDefinition(const std::string& tournamentId) const
{
    return definitions.find([&](const TournamentDefinition* definition) { return definition->id == tournamentId; });
}

bool TournamentManager::isTournamentRace(const std::vector<LevelDefinition*>& levels, const LevelDefinition* level)
{
    return std::ranges::count(levels, level) > 0;
}

int TournamentManager::getMaxLevel(const TournamentDefinition* definition, const std::string& vehicleId)
{
    if (!definition)
        return -1;
    // A listed vehicle that names no maxLevel gives 0, which differs from the -1 for a vehicle
    // that is not listed.
    const auto limit = std::ranges::find(definition->allowedVehicles, vehicleId, &VehicleLimit::vehicleId);
    return limit == definition->allowedVehicles.end() ? -1 : limit->maxLevel;
}

void TournamentManager::refreshAvailableTournaments()
{
    // Allows one request at a time. The flag is set before the call and cleared by
    // availableTournamentsReceived.
    if (!std::exchange(availablePending, true))
        CareerServer::instance->getAvailableTournaments(
            [this](const auto& list) { availableTournamentsReceived(*list); });
}

void TournamentManager::joinTournament(const std::string& tournamentId, float pValue)
{
    CareerServer::instance->enterTournament(tournamentId, pValue,
                                            std::bind_front(&TournamentManager::joinedToTournament, this));
}

void TournamentManager::refreshTournament(const std::string& sessionId)
{
    CareerServer::instance->getTournamentStatus(sessionId, std::bind_front(&TournamentManager::updateStatus, this));
}

void TournamentManager::updateActiveTournaments()
{
    // The joined list is left as it is, and its statuses are replaced one by one as replies
    // arrive.
    available.clear();
    outstandingRequests = 0;
    allReceived = false;
    for (const TournamentDefinition* definition : definitions) {
        if (const TournamentPlayerStatus* entry = PlayerInfo::instance->getActiveTournament(definition->id)) {
            ++outstandingRequests;
            refreshTournament(entry->sessionid());
        }
    }
    // With nothing to wait for, the list is ready at once; otherwise updateStatus raises the
    // event. With two requests the count goes 2, 1, 0, and the event comes at 0. The flag keeps
    // later replies from raising it again until the next call of this method.
    if (outstandingRequests == 0 && !std::exchange(allReceived, true))
        onListReady();
}

void TournamentManager::availableTournamentsReceived(const StatusList& list)
{
    availablePending = false;
    if (list.empty())
        generateDummyTournamentsHack();
    else
        available = list;
    // Joined statuses win over available ones of the same tournament. With A joined and A and B
    // available, the result is the joined A, then B.
    StatusList all = joined;
    for (const Status& status : available) {
        if (!findTournament(all, status->tournamentid()))
            all.push_back(status);
    }
    onAvailableTournaments(all);
}

void TournamentManager::joinedToTournament(const Status& status, int requestId, RequestStatus result)
{
    // The presence of a tournament id decides whether the join worked; the result code is only
    // passed on.
    if (!status->has_tournamentid()) {
        log("JOINED FAILED");
        return;
    }
    log("JOINED");
    const auto entry = std::make_shared<TournamentPlayerStatus>();
    entry->set_tournamentid(status->tournamentid());
    entry->set_sessionid(status->sessionid());
    // One counter per race: 3 races with 5 attempts give 5, 5, 5. For a tournament outside the
    // catalogue the race count is 0, so the definition is not dereferenced when it is null.
    for (int race = 0; race < raceCountOf(status); ++race)
        entry->add_remainingattempts(getDefinition(status->tournamentid())->raceAttempts);
    PlayerInfo::instance->setActiveTournament(status->tournamentid(), entry);
    // Comes after the entry is stored, so listeners to the status event already find the attempts.
    updateStatus(status, requestId, result);
}

void TournamentManager::updateStatus(const Status& status, int /*requestId*/, RequestStatus result)
{
    // Replies to a join or a single refresh were not counted as outstanding, so the count is held
    // at 0 or above.
    outstandingRequests = std::max(outstandingRequests - 1, 0);
    if (status->has_tournamentid()) {
        // Erasing first keeps one status per tournament in the list. The points are calculated
        // before the event, so listeners see finished totals.
        eraseTournament(joined, status->tournamentid());
        joined.push_back(status);
        calculatePoints(status);
        onStatusUpdated(status);
        if (outstandingRequests == 0 && !std::exchange(allReceived, true))
            onListReady();
    } else if (result != RequestStatus::NoReply) {
        log("WARNING: Broken tournament status. Delete all active tournaments.");
        PlayerInfo::instance->removeAllActiveTournaments();
    }
}

TournamentManager::Status TournamentManager::getActiveTournament(const std::string& sessionId) const
{
    // The projection is applied through the shared pointer, so the list must hold no null.
    const auto status = std::ranges::find(joined, sessionId, &TournamentStatus::sessionid);
    return status == joined.end() ? nullptr : *status;
}

TournamentManager::Status TournamentManager::getTournamentStatus(const std::string& tournamentId) const
{
    const Status status = findTournament(joined, tournamentId);
    return status ? status : findTournament(available, tournamentId);
}

TournamentManager::Status TournamentManager::findTournament(const StatusList& list, const std::string& tournamentId)
{
    const auto status = std::ranges::find(list, tournamentId, &TournamentStatus::tournamentid);
    return status == list.end() ? nullptr : *status;
}

void TournamentManager::endTournament(const std::string& tournamentId)
{
    // A copy, since the argument may belong to what is removed.
    const std::string id = tournamentId; // NOLINT(performance-unnecessary-copy-initialization)
    // The available list is not touched, so getTournamentStatus can still return an offer for this
    // tournament.
    PlayerInfo::instance->removeActiveTournament(id);
    eraseTournament(joined, id);
}

int TournamentManager::getRemainingAttempts(const std::string& tournamentId, int raceIndex) const
{
    const int* attempts = attemptsOn(tournamentId, raceIndex);
    return attempts ? *attempts : 0;
}

void TournamentManager::consumeAttempt(const std::string& tournamentId, int raceIndex)
{
    // There is no floor at zero here, so check getRemainingAttempts first.
    if (int* attempts = attemptsOn(tournamentId, raceIndex))
        --*attempts;
}

int TournamentManager::getRemainingAttempts(const std::shared_ptr<RaceInfoData>& race) const
{
    return getRemainingAttemptsWithSessionId(race->getSessionId(), race->getRaceIndex());
}

void TournamentManager::consumeAttempt(const std::shared_ptr<RaceInfoData>& race)
{
    consumeAttemptWithSessionId(race->getSessionId(), race->getRaceIndex());
}

int TournamentManager::getRemainingAttemptsWithSessionId(const std::string& sessionId, int raceIndex) const
{
    // Only joined statuses are searched, so an unknown session has 0 attempts.
    const Status status = getActiveTournament(sessionId);
    return status ? getRemainingAttempts(status->tournamentid(), raceIndex) : 0;
}

void TournamentManager::consumeAttemptWithSessionId(const std::string& sessionId, int raceIndex)
{
    if (const Status status = getActiveTournament(sessionId))
        consumeAttempt(status->tournamentid(), raceIndex);
}
