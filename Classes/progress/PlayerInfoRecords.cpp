// Bests by level, and the lists that the mission and tournament managers keep in the career.

#include "core/utils/Saturate.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/CareerServer.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"

using google::protobuf::RepeatedPtrField;

namespace {

// Lower than any real time, so a caller has to test for it before looking for the fastest.
constexpr float kNoTime = -1;

// The rows are const but the pointer is not: a write through it changes the career.
template <class Row>
Row* findLevel(const RepeatedPtrField<Row>& rows, const std::string& levelId)
{
    return findRow(rows, &Row::levelid, levelId);
}

// The level's row if the test wants it replaced, or a new one if it has none; else null.
template <class Row, class Test>
Row* rowToImprove(RepeatedPtrField<Row>& rows, const std::string& levelId, Test isWorse)
{
    // With a best of 120 m, a run of 150 m gets the row and one of 100 m gets null. The tests
    // passed in are strict, so an equal value gets null too.
    if (Row* row = findLevel(rows, levelId))
        return isWorse(*row) ? row : nullptr;
    // A new row is returned without the test, so a first value is stored even if it is 0. The
    // caller must fill it in at once, as it holds nothing but the level.
    Row* row = rows.Add();
    row->set_levelid(levelId);
    return row;
}

// A missing row and a stored 0 look the same to the caller.
int valueOf(const RepeatedPtrField<StringIntMap>& rows, const std::string& key)
{
    const StringIntMap* row = findRow(rows, &StringIntMap::key, key);
    return row ? row->value() : 0;
}

// Overwrites whatever is there, even with a smaller value. Keeping the better one is up to the
// caller.
void setValue(RepeatedPtrField<StringIntMap>& rows, const std::string& key, int value)
{
    StringIntMap* row = findRow(rows, &StringIntMap::key, key);
    row = row ? row : rows.Add();
    row->set_key(key);
    row->set_value(value);
}

// Both ids must match, since one session can hold several levels and a level can occur in several
// sessions.
LeaderboardItemData* findTournamentBest(const GameStatus& career, const std::string& sessionId,
                                        const std::string& levelId)
{
    const auto matches = [&](const LeaderboardItemData& row) {
        return row.sessionid() == sessionId && row.levelid() == levelId;
    };
    return findRow(career.tournamentracebests(), matches, true);
}

// Returns a copy, so a change to it reaches the career only when it is handed to the matching
// setter.
PlayerInfo::MissionStatusPtr getFromMissionVector(const RepeatedPtrField<MissionStatus>& rows,
                                                  const std::string& missionId)
{
    const MissionStatus* row = findRow(rows, &MissionStatus::missionid, missionId);
    return row ? std::make_shared<MissionStatus>(*row) : nullptr;
}

void setToMissionVector(RepeatedPtrField<MissionStatus>& rows, const MissionStatus& status)
{
    // For a known mission only the achieved level and the best value are taken over; other fields
    // of the status are ignored. An unknown one is copied whole.
    if (MissionStatus* row = findRow(rows, &MissionStatus::missionid, status.missionid())) {
        row->set_achievedlevel(status.achievedlevel());
        row->set_bestvalue(status.bestvalue());
    } else {
        *rows.Add() = status;
    }
}

} // namespace

void PlayerInfo::setDistanceHighscore(const std::string& levelId, const std::string& /*vehicleId*/, float distance)
{
    // Without an owned selected vehicle there is no place for the record, so the distance is
    // dropped and no event fires.
    VehicleStatus* vehicle = getCurrentVehicleStatus();
    if (!vehicle)
        return;
    if (auto* row = rowToImprove(*vehicle->mutable_distancehighscores(), levelId,
                                 [=](auto& best) { return best.distance() < distance; }))
        row->set_distance(distance);
    // Fires even when the distance was no improvement and nothing was written.
    changed();
}

float PlayerInfo::getDistanceHighscore(const std::string& levelId, const std::string& /*vehicleId*/) const
{
    const VehicleStatus* vehicle = getCurrentVehicleStatus();
    const DistanceHighscore* row = vehicle ? findLevel(vehicle->distancehighscores(), levelId) : nullptr;
    // 0 stands for no owned vehicle, no record on this level, or a record of 0.
    return row ? row->distance() : 0;
}

void PlayerInfo::setQualifyTime(const std::string& levelId, float time)
{
    // Here less is better: a time of 60 replaces 61.5, while 61.5 again or 63 changes nothing.
    if (auto* row =
            rowToImprove(*gameStatus->mutable_qualifybests(), levelId, [=](auto& best) { return best.time() > time; }))
        row->set_time(time);
    changed();
}

float PlayerInfo::getQualifyTime(const std::string& levelId) const
{
    const QualifyTime* row = findLevel(gameStatus->qualifybests(), levelId);
    return row ? row->time() : kNoTime;
}

// A finish outranks any distance. Two finishes are compared by time, two unfinished runs by
// distance. The run must not be null.
bool PlayerInfo::setTournamentRaceTime(const std::shared_ptr<Replay>& run)
{
    LeaderboardItemData* best = findTournamentBest(*gameStatus, run->sessionid(), run->levelid());
    // Once a finish is stored, only a faster finish can replace it, and then just the time is
    // written. Against a best of 40, a finish in 39 gives true, while 40 or an unfinished run
    // gives false.
    if (best && reachedFinish(*best)) {
        const bool faster = reachedFinish(*run) && run->time() < best->time();
        if (faster)
            best->set_time(run->time());
        return faster;
    }
    // The stored run did not finish. If it reached 300 m, another unfinished run needs more than
    // 300 m, but a finish passes whatever its distance.
    if (best && !reachedFinish(*run) && run->distance() <= best->distance())
        return false;
    // Reusing the row keeps one best for each session and level. The fields below are all written,
    // because a finish may be taking the place of an unfinished run.
    LeaderboardItemData* row = best ? best : gameStatus->add_tournamentracebests();
    row->set_sessionid(run->sessionid());
    row->set_levelid(run->levelid());
    row->set_time(run->time());
    row->set_distance(run->distance());
    row->set_finishingstatus(run->finishingstatus());
    if (!best)
        changed();
    return true;
}

float PlayerInfo::getTournamentRaceTime(const std::string& sessionId, const std::string& levelId) const
{
    const LeaderboardItemData* best = findTournamentBest(*gameStatus, sessionId, levelId);
    // A row may exist for a run that did not finish; its time is not a result, so it counts as no
    // time.
    return best && reachedFinish(*best) ? best->time() : kNoTime;
}

void PlayerInfo::setDailyPoints(const std::string& levelId, int points)
{
    // The server gets the points only when they are the level's first or beat the stored ones.
    // With 80 stored, 80 again sends nothing and 81 is sent.
    if (auto* row = rowToImprove(*gameStatus->mutable_dailybestpoints(), levelId,
                                 [=](auto& best) { return best.points() < points; })) {
        row->set_points(points);
        LeaderboardItemData item;
        item.set_levelid(levelId);
        item.set_playerid(getPlayerId());
        item.set_playername(getPlayerName());
        item.set_points(points);
        // CareerServer::instance must be set before the first points are recorded.
        CareerServer::instance->storeBestPoints(item);
    }
    changed();
}

int PlayerInfo::getDailyPoints(const std::string& levelId) const
{
    const RacePoints* row = findLevel(gameStatus->dailybestpoints(), levelId);
    return row ? row->points() : 0;
}

// Stores the count as given, so a lower one replaces a higher one, and fires no change event.
void PlayerInfo::setStars(const std::string& levelId, int stars)
{
    setValue(*gameStatus->mutable_levelstars(), levelId, stars);
}

int PlayerInfo::getStarsForLevel(const std::string& levelId) const
{
    return valueOf(gameStatus->levelstars(), levelId);
}

int PlayerInfo::getAllStars() const
{
    int stars = 0;
    // Every stored row counts, without asking whether its level is still in the catalogue.
    for (const StringIntMap& row : gameStatus->levelstars())
        stars = addSaturated(stars, row.value());
    return stars;
}

// Like setStars, this overwrites without comparing and without an event.
void PlayerInfo::setDivision(const std::string& levelId, int division)
{
    setValue(*gameStatus->mutable_mydivisions(), levelId, division);
}

int PlayerInfo::getDivisionForLevel(const std::string& levelId) const
{
    return valueOf(gameStatus->mydivisions(), levelId);
}

void PlayerInfo::addRecentChallenge(const std::string& challengeId)
{
    // The event fires only if the list took the id, so adding one twice does not announce a second
    // change.
    if (addOnce(*gameStatus->mutable_recentchallenges(), challengeId))
        changed();
}

void PlayerInfo::removeRecentChallenge(const std::string& challengeId)
{
    if (eraseRow(*gameStatus->mutable_recentchallenges(), std::identity(), challengeId))
        changed();
}

std::vector<std::string> PlayerInfo::getRecentChallenges() const
{
    // Builds a new vector of strings, so the caller may add or remove challenges while going
    // through it.
    return {gameStatus->recentchallenges().begin(), gameStatus->recentchallenges().end()};
}

PlayerInfo::MissionStatusPtr PlayerInfo::getCompletedMission(const std::string& missionId) const
{
    return getFromMissionVector(gameStatus->completedmissions(), missionId);
}

// The status is dereferenced unchecked, so it must not be null. The same holds for the daily
// setters below.
void PlayerInfo::setCompletedMission(const MissionStatusPtr& status)
{
    setToMissionVector(*gameStatus->mutable_completedmissions(), *status);
    changed();
}

PlayerInfo::MissionStatusPtr PlayerInfo::getCompletedDailyMission(const std::string& missionId) const
{
    return getFromMissionVector(gameStatus->completeddailymissions(), missionId);
}

void PlayerInfo::setCompletedDailyMission(const MissionStatusPtr& status)
{
    setToMissionVector(*gameStatus->mutable_completeddailymissions(), *status);
    changed();
}

PlayerInfo::MissionStatusPtr PlayerInfo::getActiveDailyMission(const std::string& missionId) const
{
    return getFromMissionVector(gameStatus->activedailymissions(), missionId);
}

void PlayerInfo::setActiveDailyMission(const MissionStatusPtr& status)
{
    setToMissionVector(*gameStatus->mutable_activedailymissions(), *status);
    changed();
}

std::vector<PlayerInfo::MissionStatusPtr> PlayerInfo::getActiveDailyMissions() const
{
    // The copies let a caller remove daily missions while going through the result.
    std::vector<MissionStatusPtr> copies;
    for (const MissionStatus& row : gameStatus->activedailymissions())
        copies.push_back(std::make_shared<MissionStatus>(row));
    return copies;
}

void PlayerInfo::removeActiveDailyMission(const std::string& missionId)
{
    if (eraseRow(*gameStatus->mutable_activedailymissions(), &MissionStatus::missionid, missionId))
        changed();
}

PlayerInfo::MissionStatusPtr PlayerInfo::getActiveMission(const std::string& levelId) const
{
    // Hands out the shared status itself. The record holds a separate copy of it, which
    // setActiveMission brings up to date.
    const auto entry = activeMissionsByLevel.find(levelId);
    return entry == activeMissionsByLevel.end() ? nullptr : entry->second;
}

void PlayerInfo::setActiveMission(const std::string& levelId, MissionStatusPtr status)
{
    // A level has one active mission, so a new one takes the place of the old. A null status must
    // not be passed, as the rebuilding below dereferences every entry.
    activeMissionsByLevel[levelId] = std::move(status);
    missionMapToRepeated();
    changed();
}

void PlayerInfo::removeActiveMission(const std::string& missionId)
{
    // The map is keyed by level, so a mission has to be searched for by value. If two levels had
    // the same mission, the first in the order of level ids would go.
    const auto entry =
        std::ranges::find(activeMissionsByLevel, missionId, [](const auto& e) { return e.second->missionid(); });
    if (entry != activeMissionsByLevel.end())
        activeMissionsByLevel.erase(entry);
    missionMapToRepeated();
    changed();
}

void PlayerInfo::missionMapToRepeated()
{
    // The rows are rebuilt from nothing, so a level erased from the map leaves no row behind. They
    // end up in the map's order, sorted by level id.
    gameStatus->clear_activelevelmissions();
    for (const auto& [levelId, status] : activeMissionsByLevel) {
        MissionStatusMap* row = gameStatus->add_activelevelmissions();
        row->set_levelid(levelId);
        *row->mutable_missionstatus() = *status;
    }
}

TournamentPlayerStatus* PlayerInfo::getActiveTournament(const std::string& tournamentId) const
{
    // Points to the row in the record, so changes take effect in place. Don't keep it past the
    // tournament's removal or a replaced career.
    return findRow(gameStatus->activetournaments(), &TournamentPlayerStatus::tournamentid, tournamentId);
}

void PlayerInfo::setActiveTournament(const std::string& tournamentId,
                                     const std::shared_ptr<TournamentPlayerStatus>& status)
{
    // The argument finds the row, but the id stored in it comes from the status. The two must
    // agree, or the next lookup would miss the row and add another.
    TournamentPlayerStatus* row = getActiveTournament(tournamentId);
    *(row ? row : gameStatus->add_activetournaments()) = *status;
    changed();
}

void PlayerInfo::removeActiveTournament(const std::string& tournamentId)
{
    // The result is not looked at, so the event fires even if there was no such tournament, unlike
    // in removeRecentChallenge.
    eraseRow(*gameStatus->mutable_activetournaments(), &TournamentPlayerStatus::tournamentid, tournamentId);
    changed();
}

void PlayerInfo::removeAllActiveTournaments()
{
    gameStatus->clear_activetournaments();
    changed();
}

int PlayerInfo::getDailyMissionsFilledTimeStamp() const
{
    return gameStatus->dailymissionsfilledtimestamp();
}

// This setter and the two below for mission changes fire no event; listeners of onChanged don't
// hear of them.
void PlayerInfo::setDailyMissionsFilledTimeStamp(int timeStamp)
{
    gameStatus->set_dailymissionsfilledtimestamp(timeStamp);
}

int PlayerInfo::getDailyMissionChangesFilledTimeStamp() const
{
    return gameStatus->dailymissionchangesfilledtimestamp();
}

void PlayerInfo::setDailyMissionChangesFilledTimeStamp(int timeStamp)
{
    gameStatus->set_dailymissionchangesfilledtimestamp(timeStamp);
}

int PlayerInfo::getAvailableDailyMissionChanges() const
{
    return gameStatus->availabledailymissionchanges();
}

void PlayerInfo::setAvailableDailyMissionChanges(int count)
{
    gameStatus->set_availabledailymissionchanges(count);
}

int PlayerInfo::getLadderPoints() const
{
    return gameStatus->ladderpoints();
}

void PlayerInfo::setLadderPoints(int points)
{
    // Stores the total as given: it neither adds to the old points nor limits the range.
    gameStatus->set_ladderpoints(points);
    changed();
}

int PlayerInfo::getChips() const
{
    return gameStatus->chips();
}

void PlayerInfo::setChips(int chips)
{
    // Replaces the count, so a caller who spends or earns chips has to read it and work out the
    // new one first.
    gameStatus->set_chips(chips);
    changed();
}

float PlayerInfo::getLastRaceTimestamp() const
{
    return gameStatus->lastracetimestamp();
}

void PlayerInfo::setLastRaceTimestamp(float timeStamp)
{
    gameStatus->set_lastracetimestamp(timeStamp);
    changed();
}
