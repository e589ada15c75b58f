/*
 * Runs the super cup side of a row from the state of its reward. followReward subscribes to the
 * reward's changes and passes the present state through the same handler, which picks the panel to
 * show and decides whether the countdown ticks. A tap is answered by state: start the timer, offer
 * to skip it, enter the cup or collect the chest. Collecting goes through the TransitionManager
 * queue and ends in takeNextCup, which gives the row its next definition and follows that one's
 * reward. The `collecting` flag keeps the completed panel hidden in between.
 */
#include "ui/competition/cups/RaceEventDelegate.h"

#include "content/tuning/SpecialCupRewardDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/Lumentrack.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/rewards/DailyRewardPopup.h"

using namespace engine;

namespace {

const std::string kSpecialLayout = "race_event_special_cup.csb";
constexpr int kSecondsPerHour = 3600;

// The message has its own type for the state, so its numbering must match RewardState's.
RewardState stateOf(const RewardStatus& reward)
{
    return static_cast<RewardState>(reward.state());
}

void showChest(Node* root, const RewardStatus& reward)
{
    const SpecialCupRewardDefinition* kind = RewardManager::getRewardKind(reward);
    if (!kind) {
        return;
    }
    // Several nodes can carry this name. setPicture finds a node by name below another one, so
    // each icon is reached through its own parent.
    Utils::foreachNodeWithName(root, "rewardIcon",
                               [kind](Node* icon) { setPicture(icon->getParent(), "rewardIcon", kind->chestIcon); });
    setPicture(root, "completedRewardIcon", kind->chestIcon);
}

void showRequiredVehicle(Node* root, const std::string& vehicleId)
{
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    // A vehicle id without a definition hides both the plate and the text, which also clears what
    // the row's previous cup may have shown.
    setShown(root, "vehiclePlate", vehicle != nullptr);
    setShown(root, "vehicle", vehicle != nullptr);
    if (vehicle) {
        setText(root, "vehicle", localized("WIN CUP WITH\n") + vehicle->getLocalizedName());
    }
}

} // namespace

// Looked up by the current definition at each call, so it follows the row to its next cup. Null
// for a normal cup, and callers must allow for null on a super cup too.
RewardStatus* RaceEventDelegate::getReward() const
{
    return isSpecialCup ? RewardManager::getInstance()->getReward(definition->id) : nullptr;
}

void RaceEventDelegate::followReward()
{
    // Drops the former subscription first. Otherwise a repeated call would leave two handlers, and
    // after takeNextCup the old cup could still drive the row.
    rewardHandler.dispose();
    if (isRunning()) {
        KREvent<RewardState>& changes = RewardManager::getInstance()->getRewardEvent(definition->id);
        rewardHandler.add(changes.addHandler([this](RewardState state) { handleRewardStateChanged(state); }));
    }
    // The event reports changes, so the present state has to be fed in once by hand. A missing
    // reward counts as Removed.
    const RewardStatus* reward = getReward();
    handleRewardStateChanged(reward ? stateOf(*reward) : RewardState::Removed);
}

void RaceEventDelegate::handleRewardStateChanged(RewardState state)
{
    // The per-frame update serves the countdown alone, so it is scheduled for no other state.
    state == RewardState::TimerRunning ? scheduleUpdate() : unscheduleUpdate();
    refreshSpecialCupState();
}

void RaceEventDelegate::refreshSpecialCupState()
{
    const RewardStatus* reward = getReward();
    if (!reward) {
        return;
    }
    const RewardState state = stateOf(*reward);
    setShown(root, "eventTitle", false);
    setShown(root, "specialCupRoot", true);
    setText(root, "specialCupTitle", definition->getLocalizedName());
    showChest(root, *reward);

    // At most one of these four panels is visible, and a Removed reward shows none of them.
    setShown(root, "manualStart", state == RewardState::Waiting);
    setShown(root, "unlockTimer", state == RewardState::TimerRunning);
    setShown(root, "open", state == RewardState::Open);
    setShown(root, "completed", state == RewardState::Won && !collecting);
    // Whole hours, rounded down: 9000 seconds give 2h.
    setText(root, "timerDuration", Utils::makeShortString("%dh", reward->duration() / kSecondsPerHour));
    showRequiredVehicle(root, reward->vehicleid());

    // Ends the loop started for an earlier state. Without this each refresh would add another loop
    // on top of the running one.
    stopAllActions();
    if (state == RewardState::Won) {
        loopTimeline(this, kSpecialLayout, "completedReward");
    } else if (state == RewardState::TimerRunning) {
        showTimer();
    }
}

void RaceEventDelegate::showTimer()
{
    loopTimeline(this, kSpecialLayout, "timerTicking");
    // The icon tells beforehand whether the skip can be had for a video or costs gems.
    const bool withVideo = RewardManager::getInstance()->isVideoSkipCupsAvailable(definition->id);
    setPicture(root, "skipCurrencyIcon",
               withVideo ? "ui/panelkit/elements/watch-videos.png" : "ui/panelkit/elements/diamond.png");
    if (withVideo) {
        Lumentrack::getInstance()->logVideoAdOffered(VideoGroup::SkipCupTimer);
    }
}

void RaceEventDelegate::update(float)
{
    const RewardStatus* reward = getReward();
    if (!reward || stateOf(*reward) != RewardState::TimerRunning) {
        return;
    }
    const float remaining = RewardManager::getInstance()->getRemainingTime(definition->id);
    setText(root, "remainingTime", remaining > 0 ? formatTimer(remaining) : "");
    // Asked again on each frame until the reward is no longer TimerRunning.
    if (remaining <= 0) {
        RewardManager::getInstance()->refresh();
    }
}

void RaceEventDelegate::onSpecialCupTapped(const RewardStatus& reward)
{
    switch (stateOf(reward)) {
    case RewardState::Waiting:
        // When the timer can't be started, the player is offered the skip instead. The false
        // passed on records that there is no running timer to clear.
        if (!RewardManager::getInstance()->startCupTimer(definition->id)) {
            offerSkip(false);
        }
        break;
    case RewardState::TimerRunning:
        offerSkip(true);
        break;
    case RewardState::Open:
        startCup(RaceEventManager::getInstance()->enterSpecialCup(definition->id));
        break;
    case RewardState::Won:
        collectReward();
        break;
    case RewardState::Removed:
        break;
    }
}

void RaceEventDelegate::offerSkip(bool timerRuns)
{
    const auto onAnswer = [this, timerRuns](SkipCupTimerPopup::SkipPopupClosedState answer) {
        onSkipAnswered(answer, timerRuns);
    };
    addToSceneOf(this, SkipCupTimerPopup::create(definition->id, guarded(onAnswer)));
}

void RaceEventDelegate::onSkipAnswered(SkipCupTimerPopup::SkipPopupClosedState answer, bool timerRuns)
{
    using Answer = SkipCupTimerPopup::SkipPopupClosedState;
    // Fetched again because the reward may have changed or gone while the popup was open. Both
    // paid answers lead to the same opening, since the popup has already taken the payment.
    RewardStatus* reward = getReward();
    if (answer == Answer::WantsGems) {
        host->selectEvent(MainMenuSelectLevel::kShopPage);
    } else if (answer != Answer::Closed && reward) {
        if (timerRuns) {
            reward->set_starttimestamp(0);
        }
        RewardManager::getInstance()->setRewardState(reward, RewardState::Open, -1);
    }
}

// The chest waits its turn in the queue; until it has been closed the row takes no taps.
void RaceEventDelegate::collectReward()
{
    collecting = true;
    setShown(root, "completed", false);
    // State changes are ignored while the chest is being collected; followReward subscribes again
    // on every path that gives the row back.
    rewardHandler.dispose();
    // The queue waits for actionCompleted, so each path must report it: here when the row is gone
    // or has no chest to open, otherwise when the chest popup leaves the stage.
    const auto open = [row = Weak(this)] {
        if (!row || !row->openChest()) {
            TransitionManager::getInstance()->actionCompleted();
        }
    };
    TransitionManager::getInstance()->startAction(open, true);
}

// Returns false when no popup was shown, which leaves completing the queued action to the caller.
// The state is checked again because it may have changed while the action waited.
bool RaceEventDelegate::openChest()
{
    const RewardStatus* reward = getReward();
    DailyRewardPopup* chest =
        reward && stateOf(*reward) == RewardState::Won ? DailyRewardPopup::create(reward) : nullptr;
    if (!chest) {
        // Must be cleared before followReward, whose refresh would otherwise keep the completed
        // panel hidden.
        collecting = false;
        followReward();
        return false;
    }
    // A popup also leaves the stage when another scene covers it, so this may run more than once.
    chest->setOnExit([row = Weak(this), pending = std::make_shared<bool>(true)] {
        // The first exit finds true and goes on; later ones find false and stop. The flag is
        // shared, so copies of this closure count as one.
        if (!std::exchange(*pending, false)) {
            return;
        }
        // Reported even if the row is gone, or the queue would stay blocked.
        TransitionManager::getInstance()->actionCompleted();
        if (row) {
            row->takeNextCup();
        }
    });
    chest->show(0);
    return true;
}

void RaceEventDelegate::takeNextCup()
{
    collecting = false;
    // Needs the id of the cup just finished, so it comes before `definition` changes. If the
    // returned id has no definition, the row keeps its old cup.
    const std::string nextId = RewardManager::getInstance()->replaceSpecialCupReward(definition->id);
    if (RaceEventDefinition* next = RaceEventManager::getInstance()->getDefinition(nextId)) {
        definition = next;
    }
    refreshCupData();
    followReward();
}
