/*
 * Holds the rules that mission criteria share: which vehicles and levels count, how a value is
 * measured against the targets and when a level is gained. Limits are chosen once for a fresh
 * status and read back for a resumed one. Derived criteria pass values to refreshState, which
 * checks the limits, subtracts the starting value, updates the best value and raises
 * onLevelReached for the mission. A race is held by a weak pointer, so it may vanish before
 * deactivate is called.
 */
#include "progress/missions/MissionCriteria.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleDefinition.h"
#include "engine/Random.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"
#include "progress/missions/MissionRace.h"

namespace {

constexpr float kUnreachableTarget = 9999999;
// A formula's targets have no end of their own, and need not grow.
constexpr int kMostLevels = 100'000;

// The list must not be empty, since the distribution's upper bound is size - 1.
template <class List>
const auto& drawFrom(const List& list)
{
    return list[std::uniform_int_distribution<int>(0, static_cast<int>(list.size()) - 1)(engine::sharedRandom())];
}

} // namespace

// definition is a reference, so the source must outlive the criterion. A negative saved level
// becomes 0 because the level serves as an index into the targets.
MissionCriteria::MissionCriteria(const MissionCriteriaDefinition& source, std::shared_ptr<MissionStatus> missionStatus,
                                 bool resumed)
    : definition(source), status(std::move(missionStatus)), achievedLevel(std::max(status->achievedlevel(), 0))
{
    if (!resumed) {
        chooseLimits();
        return;
    }
    allowedVehicleIds.assign(status->allowedvehicleids().begin(), status->allowedvehicleids().end());
    allowedWorldIds.assign(status->allowedworldids().begin(), status->allowedworldids().end());
    allowedLevelIds.assign(status->allowedlevelids().begin(), status->allowedlevelids().end());
}

MissionCriteria::~MissionCriteria()
{
    // Named in full because a destructor does not reach derived overrides. Whatever those
    // subscribe to must be ended by their own destructors.
    MissionCriteria::deactivate();
}

void MissionCriteria::chooseLimits()
{
    allowedVehicleIds = definition.allowedVehicleIds;
    const auto& owned = PlayerInfo::instance->getGameStatus()->vehiclestatus();
    // A fixed list wins over a random draw. With no vehicle owned the list stays empty, which
    // admits any vehicle.
    if (allowedVehicleIds.empty() && definition.randomVehicle && !owned.empty())
        allowedVehicleIds = {drawFrom(owned).vehicleid()};

    allowedLevelIds = definition.allowedLevelIds;
    // Fixed levels decide alone, and the worlds are then left empty. Otherwise the levels are
    // gathered from the allowed worlds.
    if (allowedLevelIds.empty()) {
        const WorldManager& worlds = *WorldManager::getInstance();
        allowedWorldIds = definition.allowedWorldIds;
        if (const auto unlocked = worlds.getUnlockedWorlds();
            allowedWorldIds.empty() && definition.randomWorld && !unlocked.empty())
            allowedWorldIds = {drawFrom(unlocked)->id};
        for (const WorldDefinition* world : worlds.getDefinitions()) {
            for (const LevelDefinition* level : world->levelDefinitions) {
                if (containsId(allowedWorldIds, world->id))
                    allowedLevelIds.push_back(level->id);
            }
        }
    }
    // Storing the outcome keeps a resumed mission on the vehicle and world drawn here instead of
    // drawing again.
    status->mutable_allowedvehicleids()->Add(allowedVehicleIds.begin(), allowedVehicleIds.end());
    status->mutable_allowedworldids()->Add(allowedWorldIds.begin(), allowedWorldIds.end());
    status->mutable_allowedlevelids()->Add(allowedLevelIds.begin(), allowedLevelIds.end());
}

void MissionCriteria::activate(MissionRace* race)
{
    // Ends any earlier subscription, so that one state change is not handled twice.
    deactivate();
    layer = race;
    raceSubscriptions.add(race->gameStateChanged.addHandler([this](GameState state) { gameStateChanged(state); }));
}

void MissionCriteria::deactivate()
{
    // A race that is gone has taken its handlers along.
    if (layer)
        raceSubscriptions.dispose();
    raceSubscriptions = {};
    layer = nullptr;
}

// Each target is tested by itself, without stopping at a missed one. Targets of 100, 200 and 300
// with a value of 250 give 2.
int MissionCriteria::getLevel(float value) const
{
    int level = 0;
    for (int i = 0; i < std::min(definition.targets.size(), kMostLevels); ++i)
        level += reaches(value, definition.targets[i]);
    return level;
}

// The index equals the number of levels already reached. Outside the list the answer is 9999999
// when bigger is better and 0 otherwise.
float MissionCriteria::nextTarget(int index) const
{
    if (index >= 0 && index < definition.targets.size())
        return definition.targets[index];
    return definition.biggerIsBetter ? kUnreachableTarget : 0;
}

std::string MissionCriteria::describeTarget(int index, std::string (*format)(float)) const
{
    return index >= 0 && index < definition.targets.size() ? format(definition.targets[index]) : "TODO";
}

float MissionCriteria::getProgress() const
{
    return status->bestvalue();
}

float MissionCriteria::calculateProgress(float value, float from, float to) const
{
    const float progress = (definition.biggerIsBetter ? value - from : to - value) / (to - from);
    // The comparison is false for the NaN of 0 / 0, which arises when value, from and to are all
    // equal, so that case gives 0.
    return progress > 0 ? std::min(progress, 1.0f) : 0;
}

float MissionCriteria::getPercent(float value, int level) const
{
    // A level that has no target counts as full.
    if (level <= 0 || level > definition.targets.size())
        return 1;
    const float target = definition.targets[level - 1];
    // For a target of 30 where lower is better, 60 or more gives 0, 45 gives 0.5 and 30 or less
    // gives 1.
    return definition.biggerIsBetter ? calculateProgress(value, 0, target)
                                     : calculateProgress(value, target, 2 * target);
}

bool MissionCriteria::refreshState(float value)
{
    if (!checkTrackCriteria() || !checkVehicleCriteria())
        return false;
    const float gained = value - status->startingvalue();
    const float best = status->bestvalue();
    // When lower is better, a best of 0 means that there is none yet, so the first value is taken
    // whatever it is.
    if (definition.biggerIsBetter ? gained > best : gained < best || best <= 0)
        status->set_bestvalue(gained);

    const int levelBefore = achievedLevel;
    // One value can pass several targets. With 100, 200 and 300, a gain of 250 moves level 0 to 2
    // and raises a single event. A worse value later does not take levels back.
    while (achievedLevel < std::min(definition.targets.size(), kMostLevels) &&
           reaches(gained, nextTarget(achievedLevel)))
        ++achievedLevel;
    if (achievedLevel == levelBefore)
        return false;
    // achievedLevel must be up to date before this call, because the mission's handler reads it.
    onLevelReached(this);
    return true;
}

bool MissionCriteria::checkTrackCriteria() const
{
    // Without a race the check passes, so career statistics still count in the background.
    return !layer || allowedLevelIds.empty() || containsId(allowedLevelIds, layer->getLevelId());
}

bool MissionCriteria::checkVehicleCriteria() const
{
    // Until the race has a player car, the vehicle is not held against the criterion, and its
    // definition is not touched.
    return !layer || !layer->hasPlayerCar() || allowedVehicleIds.empty() ||
           containsId(allowedVehicleIds, layer->getVehicleDefinition()->id);
}
