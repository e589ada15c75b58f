// The lists of the results screen.

#include "race/results/RaceResultsScreen.h"

#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceWidgets.h"
#include "race/results/RunRecord.h"

using namespace engine;

namespace {

constexpr float kRowHeight = 60;
constexpr float kDistanceRowHeight = 50;
constexpr float kRowInterval = 0.1f; // seconds

struct DistanceStandingsHelper {
    std::string vehicleId;
    int distance = 0; // metres
    bool isPlayer = false;
    float fraction = 0; // of the longest
};

// Longest first. Equal distances count as neither before the other, so the stable sort keeps their
// order and the player, who is listed first, stays ahead of a ghost with the same distance.
bool StandingsSortPredicate(const DistanceStandingsHelper& a, const DistanceStandingsHelper& b)
{
    return a.distance > b.distance;
}

bool isPlayer(const RaceResultItem& item)
{
    return item.playerId == PlayerInfo::instance->getPlayerId();
}

std::string rowKey(std::size_t number)
{
    return "row" + std::to_string(number);
}

Widget* createDistanceRow(const DistanceStandingsHelper& standing)
{
    Widget* row = createListRow("single_player_distance_standings_item.csb", kDistanceRowHeight);
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(standing.vehicleId);
    // If the vehicle has no definition, its id is shown instead of a name.
    Label* name = setText(row, "vehicleName", vehicle ? vehicle->getLocalizedName() : standing.vehicleId);
    if (standing.isPlayer)
        name->setTextColor(withAlpha(kPlayerColor));
    setText(row, "result", Utils::makeString("%dm", standing.distance));
    findNode<LoadingBar>(row, "distanceBar")->setPercent(standing.fraction * 100);
    return row;
}

} // namespace

// Those who finished behind the player come in as far behind as they really were.
void RaceResultsScreen::populateStandings()
{
    // Delays apply only when the player finished; otherwise there is no time to measure from and
    // all rows are scheduled with a delay of 0.
    const bool playerFinished = layer->getRaceFinishStatus() == FinishingStatus::Finished;
    const float playerTime = layer->getRaceFinishTime();
    float delay = 0;
    for (const RaceResultItem& item : layer->getStatusTracker().getRaceFinishResults(false)) {
        // The place is the number of entries so far plus one, so this relies on the results
        // arriving in finishing order.
        standings.push_back(createStanding(item, static_cast<int>(standings.size()) + 1));
        // If the player took 60 seconds and a driver 62.5, that row comes 2.5 seconds later. The
        // delay carries over to the next rows, so a driver who did not finish appears no earlier
        // than the one listed before.
        if (!isPlayer(item) && playerFinished && item.finished() && item.value > playerTime)
            delay = item.value - playerTime;
        // The row gets its own copy, as the vector may move its entries while it grows. Rows due
        // after the standings have been left are not added to this list, but their entries remain
        // in standings for the cup lists.
        scheduleOnce(rowKey(standings.size()), delay, [this, standing = standings.back()] {
            if (state == ResultsState::Standings)
                findNode<ListView>(layout, "floatingResults")->addItem(createRow(standing));
        });
    }
}

RaceResultsScreen::PointsStandingsHelper RaceResultsScreen::createStanding(const RaceResultItem& item,
                                                                           int racePosition) const
{
    // Only the result and the place in the race are set here, and outside a cup the rest stays 0.
    PointsStandingsHelper standing{item, racePosition};
    const std::shared_ptr<RaceEventStatus>& cup = race().getRaceEventStatus();
    if (!cup)
        return standing;

    RaceEventManager& cups = *RaceEventManager::getInstance();
    // The cup's figures are read once, when the run ends. The lists shown later use these stored
    // values.
    standing.previousPosition = cups.getPreviousPosition(cup, item.playerId);
    standing.position = cups.getPosition(cup, item.playerId);
    if (const TournamentParticipant* participant = cups.getParticipant(cup, item.playerId)) {
        standing.totalPoints = participant->totalpoints();
        standing.racePoints = participant->latestpoints();
    }
    return standing;
}

std::vector<RaceResultsScreen::PointsStandingsHelper> RaceResultsScreen::standingsByCupPosition() const
{
    const auto PointsStandingsSort = [](const auto& a, const auto& b) { return a.position < b.position; };
    // Sorts a copy, so standings keeps the order of the race. Drivers with equal cup positions
    // also stay in that order, since the sort is stable.
    std::vector<PointsStandingsHelper> sorted = standings;
    std::ranges::stable_sort(sorted, PointsStandingsSort);
    return sorted;
}

Widget* RaceResultsScreen::createRow(const PointsStandingsHelper& standing) const
{
    const RaceResultItem& item = standing.item;
    const bool own = isPlayer(item);
    Widget* row = createListRow("race_standings_item.csb", kRowHeight);
    // The player's own row shows the rank held when the race started, the others the rank in their
    // result.
    showDriver(row, {item.playerName, item.flag, own ? race().wcRankAtStart : item.wcRank, own}, standing.racePosition);
    // Rounded down first, because the format alone would turn 99.9 into 100 metres. A driver who
    // did not finish is shown with a time of 0.
    setText(row, "result",
            race().isDistanceLevel() ? Utils::makeString("%.0fM", std::floor(item.value))
                                     : formatRaceTime(item.finished() ? item.value : 0));
    if (race().getRaceEventStatus()) {
        setText(row, "cupPoints", Utils::makeString("+%d", standing.racePoints));
        // Shows the total from before this race: with 25 points, 10 of them new, the row reads +10
        // and 15. createTotalRow later shows the full 25.
        setText(row, "totalPoints", std::to_string(standing.totalPoints - standing.racePoints));
    }
    showNewBest(row, own);
    setShown(row, "deltaIcon", false);
    return row;
}

void RaceResultsScreen::showNewBest(Node* row, bool isPlayer) const
{
    const RunRecord record(race(), *replay, race().isDistanceLevel());
    const std::string vehicle = race().getVehicleDefinition()->getLocalizedName();
    // The all-time record takes precedence over the one for the vehicle. The text is set on every
    // row but is visible only on the player's, and only for a record.
    setText(row, "newBest",
            record.allTime ? localized("ALLTIME RECORD!")
                           : Utils::makeString(localized("%s RECORD!").c_str(), vehicle.c_str()))
        ->setVisible(isPlayer && (record.allTime || record.withVehicle));
}

Widget* RaceResultsScreen::createTotalRow(const PointsStandingsHelper& standing) const
{
    // Starts from the row of the race and overwrites what differs: the cup position replaces the
    // place, the result and the new points disappear, and the total includes this race.
    Widget* row = createRow(standing);
    setText(row, "pos", Utils::makeString("%d.", standing.position));
    setShown(row, "result", false);
    setText(row, "cupPoints", "");
    setText(row, "totalPoints", std::to_string(standing.totalPoints));

    // A smaller position is better, so going from 5 to 3 gives 2 and an upward arrow, and from 3
    // to 5 gives -2 and a downward one.
    const int gained = standing.previousPosition - standing.position;
    const char* arrow = gained > 0 ? "arrowup" : gained < 0 ? "arrowdown" : "line";
    // Hidden after the first race, when there is no earlier standing to compare with. This race is
    // already in the count.
    setPicture(row, "deltaIcon", Utils::makeString("ui/panelkit/elements/icon-%s.png", arrow))
        ->setVisible(race().getCupRacesDone() > 1);
    return row;
}

Widget* RaceResultsScreen::createCupResultRow(const PointsStandingsHelper& standing) const
{
    const RaceResultItem& item = standing.item;
    return createParticipantRow({item.playerName, item.flag, item.wcRank, isPlayer(item)}, standing.position,
                                std::to_string(standing.totalPoints), kRowHeight);
}

ListView* RaceResultsScreen::showStandingsList()
{
    showBoard();
    setShown(layout, "cards", false);
    ListView* list = findNode<ListView>(layout, "standings");
    list->setVisible(true);
    // Both kinds of standings share this list, so old rows are cleared before new ones go in.
    list->removeAllItems();
    return list;
}

void RaceResultsScreen::populateTotalStandings()
{
    ListView* list = showStandingsList();
    for (const PointsStandingsHelper& standing : standingsByCupPosition())
        list->addItem(createTotalRow(standing));
}

void RaceResultsScreen::populateSinglePlayerDistanceStandings()
{
    // The player's run goes in first and makes sure the list is never empty, which runs.front()
    // below depends on. Ghosts leave isPlayer at false.
    std::vector<DistanceStandingsHelper> runs{{replay->vehicle(), saturateToInt(replay->distance()), true}};
    for (const std::shared_ptr<Replay>& ghost : race().getGhosts())
        runs.push_back({ghost->vehicle(), saturateToInt(ghost->distance())});
    std::ranges::stable_sort(runs, StandingsSortPredicate);

    ListView* list = showStandingsList();
    // After sorting, the first run is the longest. At least 1 is used, so runs of 0 metres do not
    // divide by zero. With 800 as the longest, a run of 200 gets 0.25 and fills a quarter of the
    // bar.
    const auto longest = static_cast<float>(std::max(runs.front().distance, 1));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].fraction = static_cast<float>(runs[i].distance) / longest;
        // The longest run appears first and the others follow 0.1 seconds apart, the third after
        // 0.2. Each callback copies its run, because the vector is gone by the time it is called.
        scheduleOnce(rowKey(i + 1), static_cast<float>(i) * kRowInterval, [this, list, run = runs[i]] {
            Widget* row = createDistanceRow(run);
            showNewBest(row, run.isPlayer);
            list->addItem(row);
        });
    }
}
