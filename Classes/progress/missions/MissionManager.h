#pragma once

#include "content/RecordList.h"
#include "progress/missions/Mission.h"

#include <map>

// Runs three kinds of mission: background ones, which always run; daily ones, drawn from a pool; and level ones, which
// are set active for a race.
class MissionManager {
public:
    using MissionPtr = std::shared_ptr<Mission>;
    using Missions = std::vector<MissionPtr>;

    static MissionManager* getInstance();

    // A new one, on a copy of the career's record. Null for an unknown id.
    MissionPtr getMission(const std::string& missionId) const;
    int getCompletionLevel(const std::string& missionId) const;
    MissionPtr getBackgroundMission(const std::string& missionId) const;
    Missions getMissionsForLevel(const std::string& levelId) const;
    MissionPtr getMissionForLevel(const std::string& /*levelId*/) const { return nullptr; }
    void setActive(MissionPtr mission) { levelMissions.push_back(std::move(mission)); }

    void onEnteringRaceScene(MissionRace* race);
    // Writes the missions' progress to the career.
    void onExitingRaceScene();

    const Missions& getActiveDailyMissions() const { return dailyMissions; }
    bool dailyContainsId(const std::string& missionId) const;
    int getRepickCount();
    bool repickDailyMission(const std::string& missionId);
    void removeDailyMission(const std::string& missionId);
    // False when the list is full or the pool has nothing new.
    bool activateNewDailyMission(const std::string& excludeId);
    // Once a day, and only while connected.
    void refillDailyMissions();

private:
    MissionManager();
    void readDefinitions();
    void startMissions();
    void toBackground(const MissionDefinition* definition);
    void setInitialDailyMissions();
    void initDailyMissions();
    void addDailyMission(const MissionPtr& mission);
    MissionPtr pickRandomDailyMission() const;
    MissionPtr nextDailyMission(const std::string& excludeId) const;

    RecordList<MissionDefinition> definitions;
    std::map<std::string, const MissionDefinition*> definitionsById;
    RecordList<MissionDefinition> initialDefinitions;
    RecordList<MissionDefinition> dailyPool;
    std::map<std::string, const MissionDefinition*> dailyById;
    Missions levelMissions;
    Missions backgroundMissions;
    Missions dailyMissions;
};
