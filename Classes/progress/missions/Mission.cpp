/*
 * Combines criteria into one mission that climbs in levels, and supplies its name, rewards and
 * status row. The constructor builds the criteria around one shared MissionStatus and subscribes
 * to their onLevelReached. When a criterion raises that event, in a race or in the background,
 * criteriaCompleted works out the level they have in common and writes it back to the status. The
 * targets and progress shown to the player come from the first criterion alone.
 */
#include "progress/missions/Mission.h"

#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/FillIn.h"
#include "core/LocalizationManager.h"
#include "core/screens/Screen.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

// The status must hold its level before the criteria are created, because each reads it as its own
// starting level. The handlers keep this, so a mission must stay at its address.
Mission::Mission(const MissionDefinition* source, std::shared_ptr<MissionStatus> savedStatus)
    : definition(source), id(source->id), name(source->name), status(std::move(savedStatus))
{
    const bool resumed = status != nullptr;
    if (!resumed) {
        status = std::make_shared<MissionStatus>();
        status->set_achievedlevel(0);
        status->set_missiondefinitionid(definition->id);
    }
    level = status->achievedlevel();
    for (const MissionCriteriaDefinition& wanted : definition->criterias) {
        criteria.push_back(MissionCriteria::create(wanted, status, resumed));
        criteria.back()->onLevelReached.addHandler(
            [this](MissionCriteria* criterion) { criteriaCompleted(criterion); });
    }
    // The first criterion has its worlds and vehicles by now, drawn or restored, so a resumed
    // mission fills in the same ones again. The id goes into the status only afterwards, because
    // filling changes it.
    if (!criteria.empty())
        fillTemplate(*criteria.front());
    status->set_missionid(id);
}

// Only the template ids compared below are filled in, and only when the world or vehicle they need
// was found. Otherwise id and name stay as defined.
void Mission::fillTemplate(const MissionCriteria& first)
{
    const auto* world =
        first.allowedWorldIds.empty() ? nullptr : WorldManager::getInstance()->getDefinition(first.allowedWorldIds[0]);
    const auto* vehicle = first.allowedVehicleIds.empty()
                              ? nullptr
                              : VehicleManager::getInstance()->getDefinition(first.allowedVehicleIds[0]);
    const int target = saturateToInt(first.definition.targets[0]);
    const bool countsRaces = id == "finish_races_vehicle_%s";
    // Distances are shown in thousands with the remainder dropped, so a target of 5500 reads "5",
    // while a number of races is shown as it is.
    const std::string amount = std::to_string(countsRaces ? target : target / 1000);
    const std::string unfilled = name;
    if (id == "daily_distance_world_%s" && world) {
        id = fillIn(id, {world->name});
        name = fillIn(name, {amount, world->name});
        worldId = world->id;
    } else if ((id == "daily_distance_vehicle_%s" || countsRaces) && vehicle) {
        id = fillIn(id, {vehicle->name});
        name = fillIn(name, {amount, vehicle->name});
        vehicleId = vehicle->id;
    } else if (id == "daily_distance_vehicle_%s_world_%s" && vehicle && world) {
        id = fillIn(id, {vehicle->name, world->name});
        name = fillIn(name, {amount, vehicle->name, world->name});
        vehicleId = vehicle->id;
        worldId = world->id;
    }
    // A non-empty nameAmount tells getLocalizedName that a world or a vehicle was recorded above.
    if (name != unfilled)
        nameAmount = amount;
}

std::string Mission::getLocalizedName() const
{
    const std::string pattern = localized(definition->name);
    if (nameAmount.empty())
        return pattern;
    const auto* world = worldId.empty() ? nullptr : WorldManager::getInstance()->getDefinition(worldId);
    const auto* vehicle = vehicleId.empty() ? nullptr : VehicleManager::getInstance()->getDefinition(vehicleId);
    if (world && vehicle)
        return fillIn(pattern, {nameAmount, vehicle->getLocalizedName(), world->getLocalizedName()});
    // A filled name has at least one of the two, so without a world there is a vehicle.
    return fillIn(pattern, {nameAmount, world ? world->getLocalizedName() : vehicle->getLocalizedName()});
}

void Mission::toBackground()
{
    std::ranges::for_each(criteria, &MissionCriteria::toBackground);
}

void Mission::killFromBackground()
{
    std::ranges::for_each(criteria, &MissionCriteria::killFromBackground);
}

// Each criterion drops its earlier race first, so calling this again moves them all to the new
// one.
void Mission::activate(MissionRace* race)
{
    for (const auto& criterion : criteria)
        criterion->activate(race);
}

void Mission::deactivate()
{
    std::ranges::for_each(criteria, &MissionCriteria::deactivate);
}

// The mission's level follows its slowest criterion. From level 1 with criteria at 4 and 3 it goes
// to 3 when multiple completions are allowed. Otherwise it goes to 2, and this object then takes
// no further level.
void Mission::criteriaCompleted(MissionCriteria* /*criterion*/)
{
    int reachedByAll = 99999;
    for (const auto& criterion : criteria)
        reachedByAll = std::min(reachedByAll, criterion->getAchievedLevel());
    if (reachedByAll <= level || (completed && !definition->allowMultipleLevelCompletes))
        return;
    completed = true;
    level = definition->allowMultipleLevelCompletes ? reachedByAll : level + 1;
    status->set_achievedlevel(level);
    log("MISSION COMPLETE! %s - %d", definition->id.c_str(), level);
}

// Takes the number of levels already reached, so 0 asks for the first target.
float Mission::getLevelTarget(int forLevel) const
{
    return criteria.empty() ? 0 : criteria.front()->nextTarget(forLevel);
}

std::string Mission::getNextTargetString(int forLevel) const
{
    return criteria.empty() ? "NONE" : criteria.front()->getNextTargetString(forLevel);
}

// Levels count from 1 here while the sequences start at 0. Level 0, where nothing has been reached
// yet, pays nothing.
std::pair<int, int> Mission::getCompletionRewardForLevel(int forLevel) const
{
    if (forLevel < 1 || forLevel > std::max(definition->rewards.size(), definition->spinRewards.size()))
        return {0, 0};
    return {definition->rewards[forLevel - 1], definition->spinRewards[forLevel - 1]};
}

std::pair<int, int> Mission::getCompletionReward() const
{
    return getCompletionRewardForLevel(status->achievedlevel());
}

Node* Mission::getStatusUI(int forLevel, bool showReward) const
{
    Node* row = Node::create();
    Node* layout = addFullScreenLayout(row, "MissionCriteriaItem.csb");
    if (!layout)
        return row;
    setText(layout, "name", getLocalizedName());
    // forLevel counts from 1 and target indices from 0, so the row for level 1 shows target 0.
    setText(layout, "target", getNextTargetString(forLevel - 1));
    setText(layout, "reward", std::to_string(getCompletionRewardForLevel(forLevel).first));
    setShown(layout, "rewardRoot", showReward);
    setPicture(layout, "icon", level < forLevel ? definition->icon : "ui/panelkit/elements/check.png");
    if (!criteria.empty()) {
        const MissionCriteria& first = *criteria.front();
        setText(layout, "level", first.getCurrentBestString());
        // getPercent gives a fraction from 0 to 1, which is scaled to 100 for the bar.
        findNode<LoadingBar>(layout, "progressBar")->setPercent(100 * first.getPercent(first.getProgress(), forLevel));
    }
    return row;
}
