/*
 * Turns the race results in a status into points, totals and places. calculatePoints ranks the
 * rows of each race, writes points into them and adds these up for participants and teams. The
 * getters for points and places read those stored values, so they depend on it having run. A race
 * index becomes a level id through the definition and the end time of the status, and the rows are
 * matched by that id.
 */
#include "content/GameData.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/Rows.h"
#include "progress/TournamentManager.h"

namespace {

// Puts unfinished runs behind any finish with a shorter time, and equal among themselves so that
// distance decides.
constexpr float kUnfinishedTime = 99999;

struct SortingHelper {
    float time;
    float distance;
    std::string playerId;

    static SortingHelper of(const LeaderboardItemData& result)
    {
        const bool finished = result.time() > 0 && reachedFinish(result);
        const float distance = result.distance() > 0 ? result.distance() : 0;
        // A finish in 31.2 seconds becomes time 31.2 and distance 0; a run that stopped after 400
        // becomes time 99999 and distance 400. With distance 0, finishers with the same time count
        // as equal.
        return {finished ? result.time() : kUnfinishedTime, finished ? 0 : distance, result.playerid()};
    }
};

bool TimeSort(const SortingHelper& a, const SortingHelper& b)
{
    // The shorter time comes first, then the longer distance, so an unfinished 400 ranks before an
    // unfinished 250.
    return a.time != b.time ? a.time < b.time : a.distance > b.distance;
}

const TournamentParticipant* findParticipant(const TournamentStatus& status, const std::string& playerId)
{
    return findRow(status.participants(), &TournamentParticipant::playerid, playerId);
}

const LeaderboardItemData* findResult(const TournamentStatus& status, const std::string& playerId,
                                      const std::string& levelId)
{
    const auto matches = [&](const LeaderboardItemData& row) {
        return row.playerid() == playerId && row.levelid() == levelId;
    };
    // An empty level id means that there is no such race, and must not match rows that carry no
    // level id.
    return levelId.empty() ? nullptr : findRow(status.raceresults(), matches, true);
}

} // namespace

std::string TournamentManager::levelIdOf(const Status& status, int raceIndex) const
{
    const TournamentDefinition* definition = getDefinition(status->tournamentid());
    // The end time is the seed of the draw, so changing it in a status can change which levels its
    // races stand for.
    return definition ? definition->getLevelIdWithRaceIndex(status->endtimestamp(), raceIndex) : "";
}

int TournamentManager::raceCountOf(const Status& status) const
{
    const TournamentDefinition* definition = getDefinition(status->tournamentid());
    return definition ? definition->raceCount : 0;
}

Team* TournamentManager::getTeam(const std::string& teamId, const Status& status)
{
    return findRow(status->teams(), &Team::id, teamId);
}

int TournamentManager::getTeamIndex(const std::string& teamId, const Status& status)
{
    const auto team = std::ranges::find(status->teams(), teamId, &Team::id);
    return team == status->teams().end() ? -1 : static_cast<int>(team - status->teams().begin());
}

Team* TournamentManager::getPlayerTeam(const std::string& playerId, const Status& status)
{
    const TournamentParticipant* participant = findParticipant(*status, playerId);
    return participant ? getTeam(participant->teamid(), status) : nullptr;
}

int TournamentManager::getTotalPoints(const std::string& playerId, const Status& status)
{
    const TournamentParticipant* participant = findParticipant(*status, playerId);
    return participant ? participant->totalpoints() : 0;
}

int TournamentManager::getTournamentPosition(const std::string& playerId, const Status& status)
{
    const int points = getTotalPoints(playerId, status);
    // Counts only strictly higher totals, so ties share a place: totals of 30, 20, 20 and 10 give
    // 1, 2, 2 and 4. A player who is not in the status is ranked as having 0 points.
    return 1 + static_cast<int>(std::ranges::count_if(status->participants(),
                                                      [=](const auto& other) { return other.totalpoints() > points; }));
}

bool TournamentManager::getRacePoints(int& points, const std::string& playerId, const Status& status,
                                      int raceIndex) const
{
    const LeaderboardItemData* result = findResult(*status, playerId, levelIdOf(status, raceIndex));
    // Separates a row not yet scored from one scored 0. On false, the caller's value stays
    // unchanged.
    if (!result || !result->has_points())
        return false;
    points = result->points();
    return true;
}

bool TournamentManager::getRacePosition(int& position, const std::string& playerId, const Status& status,
                                        int raceIndex) const
{
    int own = 0;
    if (!getRacePoints(own, playerId, status, raceIndex))
        return false;
    position = 1;
    for (const TournamentParticipant& other : status->participants()) {
        // Stays -1 for a participant without points in this race, who then does not push down even
        // a player with 0.
        int points = -1;
        getRacePoints(points, other.playerid(), status, raceIndex);
        position += points > own;
    }
    return true;
}

bool TournamentManager::getRaceTime(float& time, const std::string& playerId, const Status& status, int raceIndex) const
{
    const LeaderboardItemData* result = findResult(*status, playerId, levelIdOf(status, raceIndex));
    if (!result || !result->has_time() || !reachedFinish(*result))
        return false;
    time = result->time();
    return true;
}

void TournamentManager::setPoints(const Status& status, const std::string& playerId, const std::string& levelId,
                                  int points)
{
    for (LeaderboardItemData& result : *status->mutable_raceresults()) {
        if (result.playerid() == playerId && result.levelid() == levelId)
            result.set_points(points);
    }
}

int TournamentManager::getTournamentPoints(int place, int participants)
{
    constexpr int kPointsPerPlaceAboveTable = 2;
    const std::vector<int>& table = GameData::getInstance()->tournamentPoints;
    const int length = static_cast<int>(table.size());
    // When there are more participants than table entries, the table serves the last places, and
    // those above it gain 2 points each. With a table of 10, 6, 3 and five participants, the
    // places shift by 2 and earn 14, 12, 10, 6 and 3. With two participants nothing shifts, and
    // they earn 10 and 6.
    place -= std::max(participants - length, 0);
    if (table.empty() || place >= length)
        return 0;
    return place >= 0 ? table[place] : table[0] - kPointsPerPlaceAboveTable * place;
}

int TournamentManager::getLadderPoints(const std::string& playerId, const Status& status)
{
    const int count = status->participants_size();
    // Also keeps the division below from dividing by zero.
    if (count < 2)
        return 0;
    // Runs from 1 for the first place down to 0 for the last. With five participants and a range
    // of 10 to 50, second place has a share of 0.75 and gets 40.
    const float share = 1 - static_cast<float>(getTournamentPosition(playerId, status) - 1) / (count - 1);
    const float least = status->minladderpoints();
    return saturateToInt(least + (status->maxladderpoints() - least) * share);
}

void TournamentManager::calculatePoints(const Status& status) const
{
    for (int race = 0; race < raceCountOf(status); ++race) {
        const std::string levelId = levelIdOf(status, race);
        std::vector<SortingHelper> order;
        for (const LeaderboardItemData& result : status->raceresults()) {
            if (result.levelid() == levelId)
                order.push_back(SortingHelper::of(result));
        }
        // A stable sort keeps equal results in row order; they still get successive places and so
        // may earn different points.
        std::ranges::stable_sort(order, TimeSort);
        // The number of results for this race sets the scale, not the number of participants.
        for (int place = 0; place < std::ssize(order); ++place)
            setPoints(status, order[place].playerId, levelId,
                      getTournamentPoints(place, static_cast<int>(order.size())));
    }
    // Team points are added up below, so without this reset a repeated call would count them
    // twice.
    for (Team& team : *status->mutable_teams())
        team.set_points(0);
    for (TournamentParticipant& participant : *status->mutable_participants()) {
        int total = 0;
        for (int race = 0; race < raceCountOf(status); ++race) {
            if (int points = 0; getRacePoints(points, participant.playerid(), status, race))
                total += points;
        }
        participant.set_totalpoints(total);
        // A participant whose team is not in the status still keeps a personal total.
        if (Team* team = getTeam(participant.teamid(), status))
            team->set_points(team->points() + total);
    }
}
