/*
 * Turns the mission definitions in the JSON files into running missions, follows them through
 * races and writes their progress back to the player's career. The constructor reads the
 * definitions once and starts the missions, and a replaced career starts them afresh. Entering a
 * race activates the missions of all three lists; leaving it stores progress and drops the level
 * missions and the completed daily ones. Daily missions exist twice, in the list here and as
 * career records, so code that adds or removes one has to change both.
 */
#include "progress/missions/MissionManager.h"

#include "content/GameData.h"
#include "content/RecordListJson.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"
#include "engine/Random.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/CareerServer.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"

using namespace engine;

namespace {

// Random draws can keep hitting missions that are already listed, so nextDailyMission gives up
// after this many. In a pool of 10 where one mission fits, 200 misses in a row have a chance below
// one in a billion.
constexpr int kMostDraws = 200;

// Dereferenced unchecked, so PlayerInfo must exist before the manager is first asked for.
PlayerInfo& player()
{
    return *PlayerInfo::instance;
}

// The mission starts from the career's completed record for its id. That record can be null, as
// getCompletionLevel's check shows.
MissionManager::MissionPtr resume(const MissionDefinition* definition)
{
    return std::make_shared<Mission>(definition, player().getCompletedMission(definition->id));
}

MissionManager::MissionPtr findById(const MissionManager::Missions& missions, const std::string& missionId)
{
    // The projection calls getId through each shared pointer, so the lists must hold no null
    // entries.
    const auto mission = std::ranges::find(missions, missionId, &Mission::getId);
    return mission == missions.end() ? nullptr : *mission;
}

// A new day counts only on the server's word.
bool isNewDaySince(int timeStamp)
{
    return CareerServer::instance->isConnected() && timeStamp < Utils::getDayTimeStamp();
}

// Tells a career under way from a new one. Stars on the first level of the first world are enough,
// and so is a daily mission on record, active or completed. Without worlds only the records count.
bool hasHadDailyMissions()
{
    const auto& worlds = WorldManager::getInstance()->getDefinitions();
    const LevelDefinition* first = worlds.empty() ? nullptr : worlds.front()->getLevel(0);
    const GameStatus& career = *player().getGameStatus();
    return (first && player().getStarsForLevel(first->id) > 0) || career.activedailymissions_size() > 0 ||
           career.completeddailymissions_size() > 0;
}

} // namespace

MissionManager* MissionManager::getInstance()
{
    static MissionManager instance;
    return &instance;
}

MissionManager::MissionManager()
{
    // The definitions come first, because startMissions builds its missions from them. The
    // handlers capture this, which works because the only instance is a static.
    readDefinitions();
    CareerServer::instance->connectedEvent().addHandler([this] { refillDailyMissions(); });
    player().onCareerReplaced.addHandler([this] { startMissions(); });
    startMissions();
}

void MissionManager::readDefinitions()
{
    for (const char* file : {"json/missions.json", "json/background_missions.json"}) {
        const nlohmann::json document = parseJsonFile(file);
        for (const nlohmann::json& mission : getJsonMember(document, "missions")) {
            const MissionDefinition* definition = definitions.emplace(mission);
            // The map keeps plain pointers to records in the list. If two missions share an id,
            // the later one wins here.
            definitionsById[definition->id] = definition;
        }
    }
    const nlohmann::json daily = parseJsonFile("json/daily_missions.json");
    parseJson(getJsonMember(daily, "missions"), dailyPool);
    parseJson(getJsonMember(daily, "initialMissions"), initialDefinitions);
    // Both lists feed one map, so that a stored daily mission is found whether it came from the
    // pool or from the initial set. An id in both resolves to the initial one, which is entered
    // last.
    for (const auto* list : {&dailyPool, &initialDefinitions}) {
        for (const MissionDefinition* definition : *list)
            dailyById[definition->id] = definition;
    }
}

void MissionManager::startMissions()
{
    // Worlds know their levels only once those are loaded.
    LevelManager::getInstance();
    // Each list is emptied and its old missions killed before new ones are made. Otherwise a
    // replaced career would leave the former player's missions running beside the new ones.
    for (Missions* missions : {&levelMissions, &backgroundMissions, &dailyMissions})
        std::ranges::for_each(std::exchange(*missions, {}), &Mission::killFromBackground);
    for (const MissionDefinition* definition : definitions)
        toBackground(definition);
    if (hasHadDailyMissions())
        initDailyMissions();
    else
        setInitialDailyMissions();
}

void MissionManager::toBackground(const MissionDefinition* definition)
{
    backgroundMissions.emplace_back(resume(definition))->toBackground();
}

MissionManager::MissionPtr MissionManager::getMission(const std::string& missionId) const
{
    // Daily missions are kept in dailyById, so their ids are not looked up here.
    const auto definition = definitionsById.find(missionId);
    return definition == definitionsById.end() ? nullptr : resume(definition->second);
}

int MissionManager::getCompletionLevel(const std::string& missionId) const
{
    const auto record = player().getCompletedMission(missionId);
    return record ? record->achievedlevel() : 0;
}

MissionManager::MissionPtr MissionManager::getBackgroundMission(const std::string& missionId) const
{
    return findById(backgroundMissions, missionId);
}

MissionManager::Missions MissionManager::getMissionsForLevel(const std::string& levelId) const
{
    Missions missions;
    for (const auto& [id, definition] : definitionsById) {
        // One criterion that lists the level is enough. A mission with one criterion for level A
        // and another for level B is returned for both.
        if (std::ranges::none_of(definition->criterias,
                                 [&](const auto& c) { return containsId(c.allowedLevelIds, levelId); }))
            continue;
        log("Mission %s for level %s", definition->name.c_str(), levelId.c_str());
        missions.push_back(resume(definition));
    }
    return missions;
}

void MissionManager::onEnteringRaceScene(MissionRace* race)
{
    for (const Missions* missions : {&levelMissions, &backgroundMissions, &dailyMissions}) {
        for (const MissionPtr& mission : *missions)
            mission->activate(race);
    }
}

void MissionManager::onExitingRaceScene()
{
    // Level missions last for one race. The list is emptied here, and one that was not completed
    // leaves no record of this race.
    for (const MissionPtr& mission : std::exchange(levelMissions, {})) {
        if (mission->isCompleted()) {
            player().removeActiveMission(mission->getId());
            player().setCompletedMission(mission->getProgress());
        }
        mission->deactivate();
    }
    // Background missions stay in the list and are stored whether completed or not, so partial
    // progress carries over to the next race.
    for (const MissionPtr& mission : backgroundMissions) {
        player().setCompletedMission(mission->getProgress());
        mission->deactivate();
    }
    // The list is moved out first, because unfinished missions are pushed back into it during the
    // loop. Of three missions with the second completed, the first and third remain, in that
    // order.
    for (const MissionPtr& mission : std::exchange(dailyMissions, {})) {
        if (mission->isCompleted()) {
            mission->killFromBackground();
            player().removeActiveDailyMission(mission->getId());
            player().setCompletedDailyMission(mission->getProgress());
        } else {
            dailyMissions.push_back(mission);
            player().setActiveDailyMission(mission->getProgress());
            mission->deactivate();
        }
    }
}

void MissionManager::addDailyMission(const MissionPtr& mission)
{
    mission->toBackground();
    dailyMissions.push_back(mission);
    player().setActiveDailyMission(mission->getProgress());
}

void MissionManager::setInitialDailyMissions()
{
    for (const MissionDefinition* definition : initialDefinitions) {
        const auto status = std::make_shared<MissionStatus>();
        status->set_achievedlevel(0);
        status->set_missiondefinitionid(definition->id);
        // Only the first criterion's vehicles go into the status; further criteria are not
        // consulted.
        if (!definition->criterias.empty()) {
            for (const std::string& vehicleId : definition->criterias.front().allowedVehicleIds)
                status->add_allowedvehicleids(vehicleId);
        }
        addDailyMission(std::make_shared<Mission>(definition, status));
    }
}

void MissionManager::initDailyMissions()
{
    if (dailyPool.empty())
        return;
    for (const auto& status : player().getActiveDailyMissions()) {
        // A status is looked up by its missionid, and by its missiondefinitionid when the map does
        // not know the first. If neither is known, the status is logged and gets no mission.
        const auto definition = dailyById.find(dailyById.contains(status->missionid()) ? status->missionid()
                                                                                       : status->missiondefinitionid());
        if (definition == dailyById.end())
            log("ERROR: Invalid mission ID: %s", status->missionid().c_str());
        else
            dailyMissions.emplace_back(std::make_shared<Mission>(definition->second, status))->toBackground();
    }
    // Comes after the stored missions are listed, since the free places and the duplicates are
    // judged by that list.
    refillDailyMissions();
}

bool MissionManager::dailyContainsId(const std::string& missionId) const
{
    return findById(dailyMissions, missionId) != nullptr;
}

MissionManager::MissionPtr MissionManager::pickRandomDailyMission() const
{
    // The pool must not be empty: size() - 1 would wrap round to a huge index. nextDailyMission
    // checks this before each draw.
    std::uniform_int_distribution<std::size_t> anyIndex(0, dailyPool.size() - 1);
    return std::make_shared<Mission>(dailyPool[anyIndex(sharedRandom())], nullptr);
}

MissionManager::MissionPtr MissionManager::nextDailyMission(const std::string& excludeId) const
{
    for (int draw = 0; draw < kMostDraws && !dailyPool.empty(); ++draw) {
        if (MissionPtr mission = pickRandomDailyMission();
            mission->getId() != excludeId && !dailyContainsId(mission->getId()))
            return mission;
    }
    return nullptr;
}

bool MissionManager::activateNewDailyMission(const std::string& excludeId)
{
    // Room is checked before drawing, so a full list costs no draws.
    const bool hasRoom = std::ssize(dailyMissions) < GameData::getInstance()->maxDailyMissions;
    const MissionPtr mission = hasRoom ? nextDailyMission(excludeId) : nullptr;
    if (mission)
        addDailyMission(mission);
    return mission != nullptr;
}

void MissionManager::refillDailyMissions()
{
    if (!isNewDaySince(player().getDailyMissionsFilledTimeStamp()))
        return;
    // Adds missions until the list is full or no new one is found. The day is stamped only after a
    // mission was added, so a day that began with a full list keeps the old stamp, and a later
    // call can still fill a place that comes free.
    while (activateNewDailyMission(""))
        player().setDailyMissionsFilledTimeStamp(static_cast<int>(Utils::getDayTimeStamp()));
}

int MissionManager::getRepickCount()
{
    // Asking for the count also renews it on a new day. While offline the stored count stays as it
    // is.
    if (isNewDaySince(player().getDailyMissionChangesFilledTimeStamp())) {
        player().setAvailableDailyMissionChanges(GameData::getInstance()->maxDailyMissionRepicks);
        player().setDailyMissionChangesFilledTimeStamp(static_cast<int>(Utils::getDayTimeStamp()));
    }
    return player().getAvailableDailyMissionChanges();
}

bool MissionManager::repickDailyMission(const std::string& missionId)
{
    const int repicks = getRepickCount();
    if (repicks < 1)
        return false;
    // A copy, since the argument may belong to the mission that goes.
    const std::string replaced = missionId; // NOLINT(performance-unnecessary-copy-initialization)
    // Removing first makes room for the new mission. The old one is then no longer in the list, so
    // its id is passed on to keep it from being drawn straight back.
    removeDailyMission(replaced);
    activateNewDailyMission(replaced);
    player().setAvailableDailyMissionChanges(repicks - 1);
    return true;
}

void MissionManager::removeDailyMission(const std::string& missionId)
{
    // This pointer keeps the mission alive to the end of the function, so missionId stays valid
    // even if it belongs to the mission being erased.
    const MissionPtr mission = findById(dailyMissions, missionId);
    if (mission) {
        mission->killFromBackground();
        std::erase(dailyMissions, mission);
    }
    // Done even when no such mission is listed, so a career record without a running mission can
    // be removed too.
    player().removeActiveDailyMission(missionId);
}
