/*
 * Supplies the values that missions measure: race distance, career statistics and finishing times.
 * create picks the class from the definition, and each class passes its readings to refreshState:
 * distances on collected targets and on tick, statistics when the career changes, times at the
 * result screen. A statistic is looked up by name once, at construction, and is then called
 * through a plain function pointer. The starting value in the status turns running totals into
 * gains.
 */
#include "progress/missions/MissionCriteriaKinds.h"

#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/missions/MissionRace.h"

namespace {

using Statistic = float (*)(const PlayerInfo&);

constexpr float kAllTimeLowStart = 30;

// The getter is a template argument, so each instance is a plain function whose address fits the
// table below.
template <auto Getter>
float ofPlayer(const PlayerInfo& player)
{
    return static_cast<float>((player.*Getter)());
}

template <auto Getter>
float ofRecord(const PlayerInfo& player)
{
    // Unary * binds tighter than .*, so the record is dereferenced before its getter is applied.
    return static_cast<float>((*player.getGameStatus().*Getter)());
}

// Counts for the current vehicle alone, so the value can jump when the player switches vehicles.
float racesFinished(const PlayerInfo& player)
{
    const VehicleStatus* vehicle = player.getCurrentVehicleStatus();
    return vehicle ? static_cast<float>(vehicle->vehiclestats().racesfinished()) : 0;
}

// The name must match exactly, including case and spaces, so "XP" and "XP LEVEL" stay apart.
Statistic findStatistic(const std::string& name)
{
    constexpr std::pair<std::string_view, Statistic> kStatistics[] = {
        {"ladderPoints", ofPlayer<&PlayerInfo::getLadderPoints>},
        {"XP", ofPlayer<&PlayerInfo::getPlayerXp>},
        {"XP LEVEL", ofPlayer<&PlayerInfo::getPlayerLevel>},
        {"WCRank", ofPlayer<&PlayerInfo::getWcRank>},
        {"flips", ofRecord<&GameStatus::totalflips>},
        {"backflips", ofRecord<&GameStatus::totalbackflips>},
        {"airtime", ofRecord<&GameStatus::totalairtime>},
        {"wheelietime", ofRecord<&GameStatus::totalwheelietime>},
        {"collectCoins", ofRecord<&GameStatus::totalcoinscollected>},
        {"collectFuel", ofRecord<&GameStatus::totalfuelcanisterscollected>},
        {"racesFinished", racesFinished},
    };
    for (const auto& [known, statistic] : kStatistics) {
        if (known == name)
            return statistic;
    }
    // An unknown name gets a function that yields 0, so the pointer is never null and can be
    // called without a check.
    return [](const PlayerInfo&) { return 0.0f; };
}

std::string asCount(float value)
{
    return std::to_string(saturateToInt(value));
}

std::string asTime(float seconds)
{
    return Utils::formatTime(seconds, true, false);
}

} // namespace

std::unique_ptr<MissionCriteria> MissionCriteria::create(const MissionCriteriaDefinition& definition,
                                                         std::shared_ptr<MissionStatus> status, bool resumed)
{
    if (definition.type == CriteriaType::Distance)
        return std::make_unique<MissionCriteriaDistance>(definition, std::move(status), resumed);
    if (definition.type == CriteriaType::PlayerInfo)
        return std::make_unique<MissionCriteriaPlayerInfo>(definition, std::move(status), resumed);
    return std::make_unique<MissionCriteriaTime>(definition, std::move(status), resumed);
}

std::string MissionCriteriaCount::getNextTargetString(int index) const
{
    return describeTarget(index, asCount);
}

std::string MissionCriteriaCount::getCurrentBestString() const
{
    return asCount(getProgress());
}

void MissionCriteriaDistance::activate(MissionRace* race)
{
    // The base goes first because it resets raceSubscriptions, which would drop a handler added
    // earlier.
    MissionCriteria::activate(race);
    // A snapshot is needed because the best value grows during the race. From 800, distances of
    // 150 and then 200 give 950 and 1000, whereas adding the live best would count the first 150
    // twice.
    bestAtActivation = getProgress();
    raceSubscriptions.add(
        race->onDistanceTargetCollected.addHandler([this](float distance) { refreshState(distance); }));
}

float MissionCriteriaDistance::getCurrentValue() const
{
    return layer ? layer->getRaceDistance() : 0;
}

void MissionCriteriaDistance::tick()
{
    refreshState(getCurrentValue() + (definition.cumulationType == CumulationType::SingleRun ? 0 : bestAtActivation));
}

MissionCriteriaPlayerInfo::MissionCriteriaPlayerInfo(const MissionCriteriaDefinition& source,
                                                     std::shared_ptr<MissionStatus> missionStatus, bool resumed)
    : MissionCriteriaCount(source, std::move(missionStatus), resumed), statistic(findStatistic(source.parameter))
{
    // A resumed status keeps its saved starting value. Setting it anew would discard the gain made
    // so far.
    if (resumed)
        return;
    // Progress becomes the gain since the mission began: a statistic of 500 at the start and 620
    // now gives 120.
    if (definition.cumulationType != CumulationType::AllTime) {
        status->set_startingvalue(statistic(*PlayerInfo::instance));
    } else if (!definition.biggerIsBetter) {
        status->set_startingvalue(kAllTimeLowStart);
        status->set_bestvalue(kAllTimeLowStart);
    }
}

void MissionCriteriaPlayerInfo::toBackground()
{
    // Ends an earlier subscription first, so a repeated call still leaves one handler.
    stopListening();
    careerSubscription.add(
        PlayerInfo::instance->onChanged.addHandler([this](PlayerInfo* player) { playerInfoChanged(player); }));
}

void MissionCriteriaPlayerInfo::killFromBackground()
{
    stopListening();
    // The base also ends the race subscription, which stopListening leaves alone.
    MissionCriteria::killFromBackground();
}

void MissionCriteriaPlayerInfo::stopListening()
{
    // At exit the career goes before the missions.
    if (PlayerInfo::instance)
        careerSubscription.dispose();
}

void MissionCriteriaPlayerInfo::gameStateChanged(GameState state)
{
    // For a single run, each change to Running moves the starting value. A statistic of 500 at
    // that moment and 512 later gives 12.
    if (state == GameState::Running && definition.cumulationType == CumulationType::SingleRun)
        status->set_startingvalue(getCurrentValue());
}

float MissionCriteriaPlayerInfo::getCurrentValue() const
{
    return statistic(*PlayerInfo::instance);
}

void MissionCriteriaTime::gameStateChanged(GameState state)
{
    if (state != GameState::ResultScreen)
        return;
    // refreshState subtracts the starting value, and a finishing time has to be compared whole.
    status->set_startingvalue(0);
    // A time of 0 is also what comes back when the race is gone. Where lower is better, it would
    // reach every positive target at once.
    if (getCurrentValue() > 0)
        refreshState(getCurrentValue());
}

float MissionCriteriaTime::getCurrentValue() const
{
    return layer ? layer->getRaceFinishTime() : 0;
}

std::string MissionCriteriaTime::getNextTargetString(int index) const
{
    return describeTarget(index, asTime);
}

std::string MissionCriteriaTime::getCurrentBestString() const
{
    return asTime(getProgress());
}
