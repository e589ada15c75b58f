#pragma once

#include "progress/missions/MissionCriteria.h"

class PlayerInfo;

// A criterion whose values read as whole numbers.
class MissionCriteriaCount : public MissionCriteria {
public:
    using MissionCriteria::MissionCriteria;

    std::string getNextTargetString(int index) const override;
    std::string getCurrentBestString() const override;
};

// How far the player had come when a distance target was picked up.
class MissionCriteriaDistance : public MissionCriteriaCount {
public:
    using MissionCriteriaCount::MissionCriteriaCount;

    void activate(MissionRace* race) override;
    float getCurrentValue() const override;
    // Counts the distance driven so far, on top of earlier runs unless it is for a single one.
    void tick();

private:
    float bestAtActivation = 0;
};

// A statistic of the career.
class MissionCriteriaPlayerInfo : public MissionCriteriaCount {
public:
    MissionCriteriaPlayerInfo(const MissionCriteriaDefinition& source, std::shared_ptr<MissionStatus> missionStatus,
                              bool resumed);
    ~MissionCriteriaPlayerInfo() override { stopListening(); }

    void toBackground() override;
    void killFromBackground() override;
    void gameStateChanged(GameState state) override;
    float getCurrentValue() const override;

private:
    void playerInfoChanged(PlayerInfo* /*player*/) { refreshState(getCurrentValue()); }
    void stopListening();

    float (*statistic)(const PlayerInfo&);
    KRCompositeDisposable careerSubscription;
};

// A finishing time.
class MissionCriteriaTime : public MissionCriteria {
public:
    using MissionCriteria::MissionCriteria;

    void gameStateChanged(GameState state) override;
    float getCurrentValue() const override;
    std::string getNextTargetString(int index) const override;
    std::string getCurrentBestString() const override;
};
