/*
 * Runs cups from entry to final result and records which ones the player has unlocked. Entering a
 * cup creates or resumes a shared status in runningCups; each finished race adds points and a
 * finish position to it. Once there are as many positions as the cup has levels, the cup is
 * reported, moved to latestResult and announced. Positions and standings are worked out from the
 * status alone. initEvents must run before a cup is looked up by level, because it fills the level
 * definitions.
 */
#include "progress/RaceEventManager.h"

#include "content/levels/LevelManager.h"
#include "core/Utils.h"
#include "engine/Random.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceInfoData.h"
#include "progress/RaceResultItem.h"
#include "progress/RewardManager.h"
#include "progress/Rows.h"

using namespace engine;

namespace {

// Matches the points raceFinished gives the winner among four participants, 4 - 1 = 3. It only
// serves the reported maximum; the points awarded depend on the number of participants.
constexpr unsigned kPointsForAWin = 3;
constexpr int kReportedPlaces = 4;

// The position is 1 plus the number of participants with strictly more points, so ties share a
// place: 9, 7, 7 and 4 points give 1, 2, 2 and 4. Nobody counts as ahead of a player who is not in
// the status, which gives 1.
template <class Points>
int positionBy(const RaceEventManager::Status& status, const std::string& playerId, Points pointsOf)
{
    const TournamentParticipant* player = RaceEventManager::getParticipant(status, playerId);
    const auto isAhead = [&](const TournamentParticipant& other) {
        return player && pointsOf(other) > pointsOf(*player);
    };
    return 1 + static_cast<int>(std::ranges::count_if(status->participants(), isAhead));
}

void reportCup(const RaceEventManager::Status& status, int position, float rankChange, std::size_t races)
{
    const TournamentParticipant* player = RaceEventManager::getParticipant(status, PlayerInfo::instance->getPlayerId());
    const int points = player ? player->totalpoints() : 0;
    const auto event = Lumentrack::getInstance()->logEvent("cup_finished");
    event->set("event", status->eventid())
        .set("position", position)
        .set("rank_delta", rankChange)
        .set("special", status->isspecial() ? "true" : "false")
        .set("points_earned", points)
        .set("points_max", kPointsForAWin * static_cast<unsigned>(races))
        .set("open_special", RewardManager::getInstance()->getOpenSpecialCups());
    std::vector<RaceEventResultItem> standings = RaceEventManager::getSortedStandings(status);
    // Cuts or pads the list to exactly four rows, so the loop below can index every place even
    // with fewer participants.
    standings.resize(kReportedPlaces);
    // Reports each place as a difference from the player's points: with 7 points against a leader
    // on 9, points_1 is 2, and a place below the player is negative.
    for (int place = 1; place <= kReportedPlaces; ++place)
        event->set(Utils::makeShortString("points_%d", place), standings[place - 1].points - points);
}

} // namespace

RaceEventManager* RaceEventManager::getInstance()
{
    static RaceEventManager instance;
    return &instance;
}

void RaceEventManager::initEvents()
{
    for (RaceEventDefinition* cup : definitions) {
        // Clearing first keeps a second call from listing the levels twice.
        cup->levelDefinitions.clear();
        for (const std::string& file : cup->levels)
            cup->addLevel(LevelManager::getInstance()->getLevelDefinitionByFilename(file));
        // A threshold below 1 means the cup is open from the start. Cups that are already unlocked
        // pass through unlockEvent without effect.
        if ((cup->eventUnlockType == EventUnlockType::Rank ? cup->eventUnlockRank : cup->eventUnlockDistance) < 1)
            unlockEvent(cup->id);
    }
}

RaceEventDefinition* RaceEventManager::getDefinition(const std::string& cupId) const
{
    return definitions.find([&](const RaceEventDefinition* cup) { return cup->id == cupId; });
}

// Accepts either the level's id or its file name, and returns null after logging when no cup
// contains it.
RaceEventDefinition* RaceEventManager::getDefinitionByLevelId(const std::string& levelId) const
{
    const auto isIt = [&](const LevelDefinition* level) { return level->id == levelId || level->fileName == levelId; };
    RaceEventDefinition* cup =
        definitions.find([&](const auto* c) { return std::ranges::any_of(c->levelDefinitions, isIt); });
    if (!cup)
        log("WARNING: world not found with levelId %s", levelId.c_str());
    return cup;
}

bool RaceEventManager::isEventUnlocked(const std::string& cupId) const
{
    return containsId(PlayerInfo::instance->getGameStatus()->unlockedraces(), cupId);
}

// Tests only the condition, not whether the cup is already unlocked.
bool RaceEventManager::canBeUnlocked(const RaceEventDefinition* cup) const
{
    if (cup->id == kTestCup && !PlayerInfo::instance->debugMode)
        return false;
    // The fraction of a rank does not count: 4.9 is cut to 4 and does not reach a threshold of 5.
    if (cup->eventUnlockType == EventUnlockType::Rank)
        return std::trunc(PlayerInfo::instance->getGameStatus()->maxwcrank()) >= cup->eventUnlockRank;
    const LevelDefinition* level =
        LevelManager::getInstance()->getLevelDefinitionByButtonId(cup->eventUnlockLevelButtonId);
    // Without a level the distance counts as 0, so a positive threshold is not met.
    return (level ? PersonalBest::bestDistance(level->id) : 0) >= cup->eventUnlockDistance;
}

void RaceEventManager::unlockEvent(const std::string& cupId)
{
    PlayerInfo& player = *PlayerInfo::instance;
    // Everything below runs only for a new unlock, so neither the achievement nor the reports
    // count a cup twice. The cup is already in the list by then, so the reported number includes
    // it.
    if (!addOnce(*player.getGameStatus()->mutable_unlockedraces(), cupId))
        return;
    player.addAchievementSteps(AchievementId::AllCups, 1);
    player.save();
    BusinessIntelligence::onLevelUnlocked(player.getUnlockedCupCount());
    Lumentrack::getInstance()
        ->logEvent("cup_unlock")
        ->set("cup_name", cupId)
        .set("unlocked", player.getUnlockedCupCount());
}

void RaceEventManager::unlockAll()
{
    for (const RaceEventDefinition* cup : definitions)
        unlockEvent(cup->id);
}

// Looks for a locked cup and succeeds when there is none. The test cup counts here, unlike in
// getUnlockedEvents.
bool RaceEventManager::areAllEventsUnlocked() const
{
    return !definitions.find([this](const RaceEventDefinition* cup) { return !isEventUnlocked(cup->id); });
}

std::vector<std::string> RaceEventManager::getUnlockedEvents() const
{
    std::vector<std::string> ids;
    for (const std::string& id : PlayerInfo::instance->getGameStatus()->unlockedraces()) {
        // Skips ids in the career that no longer match a definition, so callers can look up each
        // id returned.
        if (id != kTestCup && getDefinition(id))
            ids.push_back(id);
    }
    return ids;
}

std::vector<RaceEventDefinition*> RaceEventManager::getDistanceLockedCups(const std::string& levelButtonId) const
{
    std::vector<RaceEventDefinition*> cups;
    for (RaceEventDefinition* cup : definitions) {
        if (cup->eventUnlockType == EventUnlockType::Distance && cup->eventUnlockLevelButtonId == levelButtonId &&
            !isEventUnlocked(cup->id))
            cups.push_back(cup);
    }
    return cups;
}

RaceEventDefinition* RaceEventManager::getNextDistanceLockedCup(const std::string& levelButtonId, float distance) const
{
    RaceEventDefinition* next = nullptr;
    for (RaceEventDefinition* cup : getDistanceLockedCups(levelButtonId)) {
        // Picks the lowest threshold strictly above the distance. At 500, locked cups at 400, 500,
        // 800 and 1200 give the one at 800; null if none lies above.
        if (cup->eventUnlockDistance > distance && (!next || cup->eventUnlockDistance < next->eventUnlockDistance))
            next = cup;
    }
    return next;
}

RaceEventManager::Status RaceEventManager::enterRaceEvent(const std::string& cupId)
{
    // A reference into the map: a new cup gets an empty entry here, which the assignment below
    // fills. A running cup returns its existing status with its points intact.
    Status& status = runningCups[cupId];
    if (status) {
        log("Resuming event %s", cupId.c_str());
        return status;
    }
    log("Entering event %s", cupId.c_str());
    status = std::make_shared<RaceEventStatus>();
    status->set_eventid(cupId);
    status->set_sessionid(Utils::to_string(Guid::random()));
    const PlayerInfo& player = *PlayerInfo::instance;
    // The player must be the first participant, because completeCup reads the rank at entry from
    // index 0.
    TournamentParticipant* participant = status->add_participants();
    participant->set_flag(player.getPlayerFlag());
    participant->set_playerid(player.getPlayerId());
    participant->set_playername(player.getPlayerName());
    participant->set_wcrank(player.getWcRank());
    return status;
}

RaceEventManager::Status RaceEventManager::enterSpecialCup(const std::string& cupId)
{
    Status status = enterRaceEvent(cupId);
    // The pointer is shared with runningCups, so the flag also applies to the running cup.
    status->set_isspecial(true);
    return status;
}

void RaceEventManager::raceFinished(const std::shared_ptr<RaceInfoData>& race,
                                    const std::vector<RaceResultItem>& results, const std::shared_ptr<Replay>& replay,
                                    bool didNotFinish)
{
    const Status status = race->getRaceEventStatus();
    // A race outside a cup has no standings to update and is announced with position 1.
    if (!status) {
        onRaceFinished(race, replay, 1, didNotFinish);
        return;
    }
    int position = 0;
    bool playerSeen = false;
    for (const RaceResultItem& row : results) {
        ++position;
        // The exchange lets the player's id count only once, so a race adds at most one finish
        // position even if the id appears twice.
        if (row.playerId == PlayerInfo::instance->getPlayerId() && !std::exchange(playerSeen, true)) {
            // An unfinished race is stored as -1 but still takes an entry, so it counts towards
            // completing the cup.
            status->add_finishpositions(didNotFinish ? -1 : position);
            // Handlers run before this row's points are added; only the rows ahead of the player
            // already have theirs.
            onRaceFinished(race, replay, position, didNotFinish);
        }
        // With four participants, the places earn 3, 2, 1 and 0 points.
        appendPointsTo(status, row.playerId, status->participants_size() - position);
    }
    const RaceEventDefinition* cup = getDefinition(status->eventid());
    if (cup && status->finishpositions_size() == std::ssize(cup->levels))
        completeCup(status, *cup);
}

void RaceEventManager::completeCup(const Status& status, const RaceEventDefinition& cup)
{
    PlayerInfo& player = *PlayerInfo::instance;
    const float rankAtEntry = status->participants(0).wcrank();
    log("Event %s completed at rank %f (started at %f)", cup.id.c_str(), player.getWcRank(), rankAtEntry);
    const int position = getPosition(status, player.getPlayerId());
    reportCup(status, position, player.getWcRank() - rankAtEntry, cup.levels.size());
    // Ties share a position, so a shared first place also counts as a victory.
    if (position == 1)
        player.addCupVictory();
    // The result is stored and the running entry removed before the handlers are called, so they
    // can read the result or enter the same cup anew.
    latestResult = status;
    runningCups.erase(cup.id);
    (status->isspecial() ? onSpecialCupFinished : onCupFinished)(status);
}

void RaceEventManager::abortRaceEvent(const Status& status)
{
    if (!status || !runningCups.contains(status->eventid()))
        return;
    log("Discard event %s", status->eventid().c_str());
    // Must come before the erase: the caller's reference may point into runningCups, and
    // latestResult keeps the status and its id alive.
    latestResult = status;
    runningCups.erase(latestResult->eventid());
}

TournamentParticipant* RaceEventManager::getParticipant(const Status& status, const std::string& playerId)
{
    return findRow(status->participants(), &TournamentParticipant::playerid, playerId);
}

int RaceEventManager::getPosition(const Status& status, const std::string& playerId)
{
    return positionBy(status, playerId, [](const TournamentParticipant& p) { return p.totalpoints(); });
}

// Takes the latest points off every total to get the order before the last race. Totals of 6 and 5
// with latest points of 3 and 1 were 3 and 4, so the second player led.
int RaceEventManager::getPreviousPosition(const Status& status, const std::string& playerId)
{
    return positionBy(status, playerId,
                      [](const TournamentParticipant& p) { return p.totalpoints() - p.latestpoints(); });
}

int RaceEventManager::getLatestPoints(const Status& status, const std::string& playerId)
{
    const TournamentParticipant* participant = getParticipant(status, playerId);
    return participant ? participant->latestpoints() : 0;
}

void RaceEventManager::appendPointsTo(const Status& status, const std::string& playerId, int points)
{
    // Results for ids outside the cup are ignored. The total grows, while the latest points are
    // replaced each race.
    if (TournamentParticipant* participant = getParticipant(status, playerId)) {
        participant->set_totalpoints(participant->totalpoints() + points);
        participant->set_latestpoints(points);
    }
}

// Sorts a copy, so the participants keep their order and the player stays at index 0. The stable
// sort leaves rows the predicate treats as equal in that order.
std::vector<RaceEventResultItem> RaceEventManager::getSortedStandings(const Status& status)
{
    std::vector<RaceEventResultItem> standings;
    for (const TournamentParticipant& p : status->participants())
        standings.push_back({p.playerid(), p.playername(), p.flag(), p.wcrank(), p.totalpoints()});
    std::ranges::stable_sort(standings, RaceEventResultItem::PointsSortPredicate);
    return standings;
}
