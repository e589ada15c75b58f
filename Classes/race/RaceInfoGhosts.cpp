// The ghosts of every mode but the cup race.

#include "race/RaceInfo.h"

#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "race/ReplayManager.h"

namespace {

constexpr std::size_t kMostPersonalBestGhosts = 6;
// How often the player's own best stands in for missing opponents, by the stars on the level.
constexpr std::array kStandInsByStars{3, 3, 2, 1};

} // namespace

// Each fetch starts here and finishes in endFetch. A request still pending is cancelled first, so
// that one at a time fills the ghosts.
void RaceInfo::beginFetch()
{
    if (ghostRequestId != kNoRequest)
        GameServer::instance->cancelRequest(std::exchange(ghostRequestId, kNoRequest));
    state = RaceInfoState::Fetching;
}

// The id is cleared before stateChanged runs, so a handler that starts another fetch neither
// cancels the finished request nor has its new id wiped.
void RaceInfo::endFetch(RaceInfoState outcome)
{
    ghostRequestId = kNoRequest;
    state = outcome;
    stateChanged(state);
}

void RaceInfo::takePersonalBestGhosts(const std::string& vehicleId)
{
    beginFetch();
    const ReplayManager& replays = *ReplayManager::getInstance();
    personalBestWithVehicle = recordOf(replays.getPersonalBestWithVehicle(levelId, vehicleId));
    engine::log("Fetching personal best ghosts");
    ghosts = replays.getPersonalBestsForLevel(levelId);
    // The list comes farthest first, so the cut keeps the six longest runs. Taking the smaller
    // size keeps resize from padding a short list with null pointers.
    ghosts.resize(std::min(ghosts.size(), kMostPersonalBestGhosts));
}

void RaceInfo::fetchSinglePlayerDistanceGhosts(const std::string& vehicleId)
{
    takePersonalBestGhosts(vehicleId);
    endFetch(RaceInfoState::Ready);
}

void RaceInfo::fetchTimeTrialGhosts(const std::string& vehicleId)
{
    takePersonalBestGhosts(vehicleId);
    // Added after the cut, so the references do not count towards the six, and before endFetch
    // announces the list.
    std::ranges::copy(ReplayManager::getInstance()->getReferencesForLevel(levelId), std::back_inserter(ghosts));
    endFetch(RaceInfoState::Ready);
}

void RaceInfo::fetchTutorialRaceGhosts(const std::vector<float>& timeFactors)
{
    beginFetch();
    ghostRequestId = ReplayManager::getInstance()->getTutorialRaceReplays(
        levelId, timeFactors, [this](auto replays, int, RequestStatus) { tutorialReplaysReady(replays); });
}

void RaceInfo::fetchDivisionRaceGhosts(const std::vector<float>& referenceValues,
                                       const std::vector<std::string>& replayIds)
{
    beginFetch();
    ghostRequestId = ReplayManager::getInstance()->getDivisionRaceReplays(
        levelId, referenceValues, replayIds,
        [this](auto replays, int, RequestStatus) { divisionReplaysReady(replays); });
}

void RaceInfo::fetchTournamentRaceGhosts()
{
    beginFetch();
    ghostRequestId = ReplayManager::getInstance()->getRaceReplays(
        levelId, sessionId, std::bind_front(&RaceInfo::tournamentReplaysReady, this));
}

void RaceInfo::tutorialReplaysReady(const std::shared_ptr<ReplayList>& replays)
{
    divisionReplaysReady(replays);
}

void RaceInfo::divisionReplaysReady(const std::shared_ptr<ReplayList>& replays)
{
    // A null or empty reply is no failure here: the fetch ends as Ready even if there is no
    // personal best to stand in.
    ghosts = replays ? *replays : ReplayList();
    if (ghosts.empty()) {
        engine::log("TODO: fetch offline star ghosts");
        if (const std::shared_ptr<Replay> best = ReplayManager::getInstance()->getPersonalBest(levelId)) {
            // The same replay is repeated, not copied, so changing one entry changes them all. 0
            // or 1 star gives three entries, 2 stars two, and 3 or more one; clamping keeps the
            // index within the table.
            const int stars = PlayerInfo::instance->getStarsForLevel(best->levelid());
            ghosts.assign(kStandInsByStars[std::clamp<int>(stars, 0, kStandInsByStars.size() - 1)], best);
        }
    }
    endFetch(RaceInfoState::Ready);
}

void RaceInfo::tournamentReplaysReady(const std::shared_ptr<ReplayList>& replays, int /*id*/, RequestStatus status)
{
    ghosts = replays ? *replays : ReplayList();
    // Only NoReply fails a tournament fetch; under another status an empty list still ends as
    // Ready.
    endFetch(status == RequestStatus::NoReply ? RaceInfoState::Failed : RaceInfoState::Ready);
}
