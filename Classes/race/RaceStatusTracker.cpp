/*
 * Ranks the player against the ghosts by counting those ahead, and builds a sorted table of
 * results. init stores the layer, which is not owned, and must come first, since cars, times and
 * distances are read from it. Changes of the game state start and stop a repeating call on the
 * physics simulation.
 */
#include "race/RaceStatusTracker.h"

#include "engine/protobuf/ChallengeTally.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/GameContentLayer.h"
#include "vehicles/GhostCar.h"
#include "world/physics/PhysicsSimulation.h"

namespace {

// With a ghost time of 31.5 and an offset of 1.5, the ghost counts as 30.0 against the player.
float runTimeOf(const GhostCar& ghost, const GameContentLayer& layer)
{
    return ghost.getTime() - layer.getRubberbandOffset();
}

bool endsAhead(const GhostCar& ghost, const GameContentLayer& layer)
{
    const Replay& replay = *ghost.getReplayData();
    const bool playerFinished = layer.getRaceFinishStatus() == FinishingStatus::Finished;
    // Distance decides on a distance level, and elsewhere when neither has finished. Otherwise the
    // ghost must have finished in less time, where an unfinished player counts as kUnfinishedTime.
    // Equal values do not put the ghost ahead.
    if (layer.isDistanceLevel() || (!playerFinished && !reachedFinish(replay)))
        return replay.distance() > layer.getRaceDistance();
    const float playerTime = playerFinished ? layer.getRaceFinishTime() : kUnfinishedTime;
    return reachedFinish(replay) && runTimeOf(ghost, layer) < playerTime;
}

template <class IsAhead>
int placeAmongGhosts(const GameContentLayer& layer, IsAhead isAhead)
{
    return 1 + static_cast<int>(std::ranges::count_if(layer.getGhosts(), isAhead));
}

} // namespace

void RaceStatusTracker::init(GameContentLayer* raceLayer, float intervalSeconds)
{
    layer = raceLayer;
    tickInterval = intervalSeconds;
    layer->gameStateChanged.addHandler([this](GameState state) { gameStateChanged(state); });
}

void RaceStatusTracker::gameStateChanged(GameState state)
{
    // The exchange lets only the first Running register the call, so coming back to Running from
    // another state does not add a second one.
    if (state == GameState::Running && !std::exchange(started, true))
        runnableId = layer->getSimulation()->addRunnable([this] { tick(); }, tickInterval, tickInterval);
    else if (state == GameState::GameOver && !std::exchange(finishHandled, true))
        layer->getSimulation()->removeRunnable(runnableId);
}

int RaceStatusTracker::getPositionDuringRace() const
{
    const float carX = layer->getPlayerCarX();
    return placeAmongGhosts(*layer, [=](const auto& ghost) { return ghost->getNode()->getPositionX() > carX; });
}

int RaceStatusTracker::getRaceFinishPosition() const
{
    return placeAmongGhosts(*layer, [this](const auto& ghost) { return endsAhead(*ghost, *layer); });
}

const std::vector<RaceResultItem>& RaceStatusTracker::getRaceFinishResults(bool tournament)
{
    // An empty list marks a table not yet built, which works because the player's row is always
    // added. The tournament flag therefore counts only when the table is built.
    if (!results.empty())
        return results;
    const bool byDistance = layer->isDistanceLevel();
    for (const auto& ghost : layer->getGhosts()) {
        const Replay& run = *ghost->getReplayData();
        results.push_back({run.playerid(), run.playername(), byDistance ? run.distance() : runTimeOf(*ghost, *layer),
                           finishingStatusOf(run), run.wcrank(), run.flag()});
    }
    results.push_back(playerResult(tournament));
    std::ranges::stable_sort(results,
                             byDistance ? RaceResultItem::DistanceSortPredicate : RaceResultItem::TimeSortPredicate);
    return results;
}

RaceResultItem RaceStatusTracker::playerResult(bool tournament) const
{
    PlayerInfo& player = *PlayerInfo::instance;
    float value = layer->isDistanceLevel() ? layer->getRaceDistance() : layer->getRaceFinishTime();
    FinishingStatus status = layer->getRaceFinishStatus();
    if (tournament) {
        // Both value and status are replaced: without a best above 0 the player is listed with -1
        // and as dead, whatever this run gave.
        const float best = player.getTournamentRaceTime(layer->getSessionId(), layer->getLevelId());
        value = best > 0 ? best : -1;
        status = best > 0 ? FinishingStatus::Finished : FinishingStatus::DriverDead;
    }
    return {player.getPlayerId(), player.getPlayerName(), value, status, player.getWcRank(), player.getPlayerFlag()};
}
