#pragma once

#include "core/KREvent.h"
#include "engine/ui/Widget.h"
#include "ui/competition/cups/SkipCupTimerPopup.h"

class LevelDefinition;
class MainMenuSelectLevel;
class RaceEventStatus;
class RewardStatus;
struct RaceEventDefinition;
enum class RewardState;

// One cup on the cups page. A normal cup is locked or open. A super cup follows its reward: waiting, timed, open, won;
// and when the chest has been collected the row takes on another cup.
class RaceEventDelegate : public engine::Widget {
public:
    static RaceEventDelegate* create(RaceEventDefinition* cup, MainMenuSelectLevel* host, bool special)
    {
        return engine::makeAndInit<RaceEventDelegate>(cup, host, special);
    }
    bool init(RaceEventDefinition* cup, MainMenuSelectLevel* mainMenu, bool special);

    // The player asks where the distance that unlocks the cup is to be driven.
    KREvent<LevelDefinition*> levelRequested;

    RaceEventDefinition* getDefinition() const { return definition; }
    const std::string& getEventId() const;
    bool isEventLocked() const;
    bool canBeUnlocked() const;
    // `done` is called only after the animation, which leaving the stage cuts short.
    void unlock(bool animated, std::function<void()> done);
    void animateLeagueChange();

    void refreshCupData();
    void refreshLockedState();
    void refreshSpecialCupState();
    void handleRewardStateChanged(RewardState state);

    // Opens the list of the cup's tracks, and makes one row of it.
    void populateRaceInfo();
    Widget* createRow(int index);

    // A cup is started by a tap alone, so these have no effect.
    void setSelected(bool) {}
    void refreshRaceButton(bool) {}
    void startLevel(LevelDefinition*) {}

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    bool initStudio(const std::string& file);
    void showLeagueBackground();
    void showRankLock();
    void showDistanceLock();
    void onTapped();
    void startCup(const std::shared_ptr<RaceEventStatus>& status);

    // Super cups, in RaceEventDelegateSpecial.cpp
    RewardStatus* getReward() const;
    void followReward();
    void showTimer();
    void onSpecialCupTapped(const RewardStatus& reward);
    void offerSkip(bool timerRuns);
    void onSkipAnswered(SkipCupTimerPopup::SkipPopupClosedState answer, bool timerRuns);
    void collectReward();
    bool openChest();
    void takeNextCup();

    void finishUnlocking();

    std::function<void()> onUnlocked;
    RaceEventDefinition* definition = nullptr;
    Node* root = nullptr;
    bool unlockedHere = false; // while its unlocking plays
    MainMenuSelectLevel* host = nullptr;
    bool isSpecialCup = false;
    bool started = false; // a race, since the row came on stage
    bool collecting = false;
    KRCompositeDisposable rewardHandler;
};
