#pragma once

#include "content/GameEnums.h"
#include "core/KREvent.h"
#include "engine/Object.h"
#include "progress/missions/MissionDefinition.h"

class MissionRace;
class MissionStatus;

// Watches one value against a mission's targets. The criteria of a mission share its status.
class MissionCriteria {
public:
    // Of the definition's kind. A status that is not resumed is given its limits and its starting value.
    static std::unique_ptr<MissionCriteria> create(const MissionCriteriaDefinition& definition,
                                                   std::shared_ptr<MissionStatus> status, bool resumed);
    MissionCriteria(const MissionCriteriaDefinition& source, std::shared_ptr<MissionStatus> missionStatus,
                    bool resumed);
    MissionCriteria(const MissionCriteria&) = delete;
    virtual ~MissionCriteria();

    KREvent<MissionCriteria*> onLevelReached;

    virtual void toBackground() {}
    virtual void killFromBackground() { deactivate(); }
    virtual void activate(MissionRace* race);
    // Harmless when repeated, or when the race is gone.
    virtual void deactivate();
    // How many targets the value reaches.
    virtual int getLevel(float value) const;
    virtual int getAchievedLevel() const { return achievedLevel; }
    virtual float nextTarget(int index) const;
    virtual std::string getNextTargetString(int /*index*/) const { return "NA"; }
    virtual void gameStateChanged(GameState /*state*/) {}
    virtual float getCurrentValue() const { return 0; }
    virtual std::string getCurrentBestString() const { return "NA"; }
    // The best value so far.
    virtual float getProgress() const;

    float calculateProgress(float value, float from, float to) const;
    // From 0 to 1.
    float getPercent(float value, int level) const;
    // True when the value reached a new level.
    bool refreshState(float value);
    bool checkTrackCriteria() const;
    bool checkVehicleCriteria() const;

    const MissionCriteriaDefinition& definition;
    std::vector<std::string> allowedWorldIds;
    std::vector<std::string> allowedLevelIds;
    std::vector<std::string> allowedVehicleIds;

protected:
    std::string describeTarget(int index, std::string (*format)(float)) const;

    std::shared_ptr<MissionStatus> status;
    engine::Weak<MissionRace> layer;
    KRCompositeDisposable raceSubscriptions;

private:
    void chooseLimits();
    bool reaches(float value, float target) const
    {
        return definition.biggerIsBetter ? value >= target : value <= target;
    }

    int achievedLevel;
};
