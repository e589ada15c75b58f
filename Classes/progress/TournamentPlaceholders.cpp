/*
 * Builds tournament statuses locally from the catalogue, the clock and random numbers.
 * createDummyStatus sets only the id and the times, which is enough for the available list.
 * generateHack adds teams, participants and results to such a status, and updateHack improves the
 * results of a joined one. Both finish in makeUpResults, which fills gaps and recalculates the
 * points.
 */
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/Random.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"

using namespace engine;

namespace {

constexpr int kMadeUpPlayers = 8;
constexpr float kChanceOfAResult = 0.8f;
constexpr std::pair<const char*, const char*> kMadeUpTeams[] = {{"FAT", "ui/panelkit/elements/fat_sm.png"},
                                                                {"DRUNK", "ui/panelkit/elements/drunk_sm.png"}};

} // namespace

TournamentManager::Status TournamentManager::createDummyStatus(const std::string& tournamentId) const
{
    auto status = std::make_shared<TournamentStatus>();
    status->set_tournamentid(tournamentId);
    const TournamentDefinition* definition = getDefinition(tournamentId);
    if (!definition)
        return status;
    const int cycle = saturateToInt(definition->loopIntervalMinutes * 60);
    // Rounds are aligned to the end of the day. With a 60 minute loop and 5000 seconds left, 5000
    // % 3600 puts the end 1400 seconds from now. Without a loop the round ends with the day.
    const int left = cycle > 0 ? Utils::getDaySecondsLeft() % cycle : Utils::getDaySecondsLeft();
    status->set_endtimestamp(addSaturated(left, Utils::getTimeStampNow()));
    // The time between the end of joining and the end of the round. For 30 minutes with a 10
    // minute window it is 1800 - 600 = 1200 seconds, so joining closes 10 minutes after the start.
    const double closedFor =
        std::trunc(definition->tournamentDurationMinutes * 60) - definition->joinWindowDurationMinutes * 60;
    status->set_joinendtimestamp(addSaturated(status->endtimestamp(), -closedFor));
    return status;
}

void TournamentManager::generateDummyTournamentsHack()
{
    available.clear();
    for (const TournamentDefinition* definition : definitions)
        available.push_back(createDummyStatus(definition->id));
}

TournamentManager::Status TournamentManager::generateHack(const std::string& tournamentId) const
{
    Status status = createDummyStatus(tournamentId);
    status->set_sessionid("hack_instance");
    for (const auto& [name, icon] : kMadeUpTeams) {
        Team* team = status->add_teams();
        team->set_id(name);
        team->set_name(name);
        team->set_icon(icon);
    }
    // Picks which of the places 0 to 7 the real player takes.
    const int playersPlace = static_cast<int>(sharedRandom()() % kMadeUpPlayers);
    for (int place = 0; place < kMadeUpPlayers; ++place) {
        const std::string name = "Fake " + std::to_string(place);
        TournamentParticipant* participant = status->add_participants();
        participant->set_playerid(place == playersPlace ? PlayerInfo::instance->getPlayerId() : name);
        participant->set_playername(place == playersPlace ? PlayerInfo::instance->getPlayerName() : name);
        // Even places go to the first team and odd ones to the second, four players each.
        participant->set_teamid(kMadeUpTeams[place % 2].first);
    }
    // Needs the participants and the end time, since the levels are drawn from the latter.
    makeUpResults(status);
    return status;
}

void TournamentManager::updateHack(const std::string& tournamentId) const
{
    const Status status = findTournament(joined, tournamentId);
    if (!status)
        return;
    for (LeaderboardItemData& result : *status->mutable_raceresults())
        result.set_time(result.time() - randomBetween(0, 0.1f));
    makeUpResults(status);
}

void TournamentManager::makeUpResults(const Status& status) const
{
    for (const TournamentParticipant& participant : status->participants()) {
        for (int race = 0; race < raceCountOf(status); ++race) {
            // Leaves alone a race whose time getRaceTime already finds. Of the others about one in
            // five stays empty, and may be filled by a later call.
            if (float time = 0;
                getRaceTime(time, participant.playerid(), status, race) || randomBetween(0, 1) > kChanceOfAResult)
                continue;
            LeaderboardItemData* result = status->add_raceresults();
            result->set_playerid(participant.playerid());
            result->set_playername(participant.playername());
            result->set_levelid(levelIdOf(status, race));
            result->set_time(randomBetween(25, 35));
        }
    }
    calculatePoints(status);
}
