#pragma once

#include "core/KREvent.h"

#include <map>
#include <string>

class DailyToolboxStatus;
class RaceEventStatus;
class RaceInfoData;
class Replay;
class RewardStatus;
struct SpecialCupRewardDefinition;

// The values of RewardStatus's `state` and `type`, and of DailyToolboxStatus's `state`.
enum class RewardState { TimerRunning, Open, Won, Removed, Waiting };
enum class RewardType { SpecialCup, Distance };
enum class ToolboxState { Waiting, Collecting, Complete };

// The timed rewards: the chests of the three super cups, the free chest, the daily toolbox and the video bonuses. All
// of its state lies in the career. A RewardStatus is deleted when it is collected, so keep ids, not pointers.
class RewardManager {
public:
    static inline const std::string kFreeChest = "FREE";

    static RewardManager* getInstance();

    // Fires with each new state of that reward; the free chest's also fires with every refresh.
    KREvent<RewardState>& getRewardEvent(const std::string& id) { return events[id]; }

    RewardStatus* getReward(const std::string& id) const;
    std::vector<RewardStatus*> getSpecialCupRewards() const;
    // Null when the economy no longer has that kind.
    static const SpecialCupRewardDefinition* getRewardKind(const RewardStatus& reward);
    RewardState getRewardState(const std::string& id) const;
    float getRemainingTime(const std::string& id) const;
    RewardStatus* addReward(const std::string& id, RewardType type, RewardState state, int specialCupRewardTypeIndex);
    void setRewardState(RewardStatus* reward, RewardState state, int unused = 0);
    // After it has been collected.
    void resetReward(const std::string& id);
    // One timer runs at a time. It does not save.
    bool startCupTimer(const std::string& id);
    bool canStartSpecialCupTimer() const;
    int getOpenSpecialCups() const;
    // Puts a waiting chest on another cup if it can, and returns that cup's id.
    std::string replaceSpecialCupReward(const std::string& excludeId);
    void setupSpecialCupRewards();

    bool isVideoRewardAvailable() const;
    // Returns the coins, which the caller pays.
    int consumeVideoReward();
    void refreshVideoSkips();
    bool isVideoSkipCupsAvailable(const std::string& id);
    bool consumeVideoSkipCup();

    DailyToolboxStatus* getDailyToolbox() const;
    ToolboxState getDailyToolboxState() const;
    void dailyToolboxTokenCollected();
    void resetDailyToolbox();

    // Screens call this when they are shown, and in every frame.
    void refresh();
    void refreshRewards();
    void refreshBadges();
    int getNextRewardTimestamp() const;

private:
    RewardManager();
    void startTimers();
    void specialCupFinished(const std::shared_ptr<RaceEventStatus>& cup);
    void raceFinished(const RaceInfoData& race, const Replay& run);
    RewardStatus* getWinnableReward(const std::string& id, RewardType type) const;
    std::vector<std::string> getCupsWithoutReward() const;
    void fire(const std::string& id, RewardState state);

    std::map<std::string, KREvent<RewardState>> events;
};
