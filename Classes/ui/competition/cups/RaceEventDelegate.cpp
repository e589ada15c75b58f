/*
 * Shows one cup as a row in the cups page, with its icon, league background, lock and reactions to
 * taps. Entering the stage refreshes the lock of a normal cup or follows the reward of a super
 * cup. A tap on an open cup enters it and goes on to the garage, while the info button lists its
 * tracks in a CupInfoPopup. unlock() keeps its caller's callback until finishUnlocking() runs,
 * either at the end of the timeline or when the row leaves the stage.
 */
#include "ui/competition/cups/RaceEventDelegate.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/LevelManager.h"
#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/RaceInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/cups/CupInfoPopup.h"
#include "ui/competition/leaderboards/LeaderboardStandingsSummary.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"

using namespace engine;

namespace {

// Super cups play the timelines of the normal layout too.
const std::string kNormalLayout = "race_event_list_item.csb";
constexpr Color3 kLockedTint{97, 97, 97};
constexpr float kNoteFadeInSeconds = 0.15f;
constexpr float kNoteFadeOutSeconds = 0.3f;
constexpr Size kTrackRowSize{0, 95};

void showNoteWhileHeld(Node* note, Widget::TouchPhase phase)
{
    // A finger that moves is still holding, so the note stays. Any phase other than Began and
    // Moved fades it out.
    if (phase == Widget::TouchPhase::Moved) {
        return;
    }
    // A short tap would otherwise leave the fade-in running against the fade-out.
    note->stopAllActions();
    note->runAction(phase == Widget::TouchPhase::Began ? act::sequence(act::show(), act::fadeIn(kNoteFadeInSeconds))
                                                       : act::sequence(act::fadeOut(kNoteFadeOutSeconds), act::hide()));
}

} // namespace

bool RaceEventDelegate::init(RaceEventDefinition* cup, MainMenuSelectLevel* mainMenu, bool special)
{
    definition = cup;
    host = mainMenu;
    isSpecialCup = special;
    return initStudio(special ? "race_event_special_cup.csb" : kNormalLayout);
}

bool RaceEventDelegate::initStudio(const std::string& file)
{
    root = addSizedLayout(this, file);
    if (!root) {
        return false;
    }
    // The info button is wired for normal cups only; refreshLockedState() likewise passes super
    // cups by.
    if (!isSpecialCup) {
        onClick(root, "infoButton", [this] { populateRaceInfo(); });
    }
    refreshCupData();
    showLeagueBackground();
    letTouchesThrough(onClick(root, "eventButton", [this] { onTapped(); }));
    return true;
}

void RaceEventDelegate::onEnter()
{
    Widget::onEnter();
    // Lets the cup be started again after the player returns from the garage or a race.
    started = false;
    if (isSpecialCup) {
        followReward();
    } else {
        refreshLockedState();
    }
}

void RaceEventDelegate::onExit()
{
    rewardHandler.dispose();
    Widget::onExit();
    // Leaving may cut the unlock timeline short, so its ending is carried out here.
    finishUnlocking();
}

const std::string& RaceEventDelegate::getEventId() const
{
    return definition->id;
}

void RaceEventDelegate::refreshCupData()
{
    setPicture(root, "eventIcon", definition->eventIcon);
    setText(root, "eventTitle", definition->getLocalizedName());
}

void RaceEventDelegate::showLeagueBackground()
{
    // Without a league for the rank the layout keeps the background it has.
    if (const auto* league =
            GameData::getInstance()->getLeagueByRank(saturateToInt(PlayerInfo::instance->getWcRank()))) {
        setPicture(root, "itemGfx", league->cupBackground);
    }
}

void RaceEventDelegate::animateLeagueChange()
{
    playSound("cup-item-changed");
    // The background is swapped between the two timelines, so that the first hides the old one and
    // the second brings in the new.
    playTimeline(root, kNormalLayout, "cupUpgradeStart", [this] {
        showLeagueBackground();
        playTimeline(root, kNormalLayout, "cupUpgradeEnd");
    });
}

bool RaceEventDelegate::isEventLocked() const
{
    // From unlock() on the row counts as open, whatever the manager answers while the animation
    // plays.
    return !unlockedHere && !RaceEventManager::getInstance()->isEventUnlocked(definition->id);
}

bool RaceEventDelegate::canBeUnlocked() const
{
    return RaceEventManager::getInstance()->canBeUnlocked(definition);
}

void RaceEventDelegate::refreshLockedState()
{
    if (isSpecialCup) {
        return;
    }
    const bool locked = isEventLocked();
    setShown(root, "raceLocked", locked);
    setShown(root, "infoButton", !locked);
    // The tint is set in both cases, because the same row is refreshed again after it unlocks.
    findNode(root, "background")->setColor(locked ? kLockedTint : kWhite);
    if (locked) {
        switch (definition->eventUnlockType) {
        case EventUnlockType::Rank:
            showRankLock();
            break;
        case EventUnlockType::Distance:
            showDistanceLock();
            break;
        default:
            log("WHAT!?");
        }
        letTouchesThrough(findNode<Widget>(root, "toggleLockInfo"));
    }
}

void RaceEventDelegate::showRankLock()
{
    Node* note = setShown(root, "lockInfo", false);
    // Starts transparent, so that the first touch fades the note in from nothing instead of
    // showing it at once.
    note->setOpacity(0);
    findNode<Widget>(root, "toggleLockInfo")->setOnTouch([note](TouchPhase phase, const Touch&) {
        showNoteWhileHeld(note, phase);
    });

    const LeagueDefinition* league = GameData::getInstance()->getLeagueByRank(definition->eventUnlockRank);
    // A rank without a league has no icon or title to name, so a general text stands in and the
    // icon is left as it was.
    if (!league) {
        setText(root, "lockDescription", localized("Press any key to unlock"));
        return;
    }
    setPicture(root, "leagueIcon", league->icon);
    setText(root, "lockDescription", Utils::makeString(localized("Reach %s to unlock").c_str(), league->title.c_str()));
}

void RaceEventDelegate::showDistanceLock()
{
    // Unlike the rank note, this one is visible all the time, which leaves the touch area free to
    // lead to the level.
    setShown(root, "lockInfo", true);
    setPicture(root, "leagueIcon", "ui/panelkit/elements/racemode_distance.png");
    LevelDefinition* level =
        LevelManager::getInstance()->getLevelDefinitionByButtonId(definition->eventUnlockLevelButtonId);
    const std::string title = level ? level->getLocalizedTitle() : "";
    // A distance of 500 gives "DRIVE 500m IN" with the level's title on the line below, which
    // stays blank if the level is unknown.
    setText(root, "lockDescription",
            Utils::makeString(localized("DRIVE %dm IN\n%s").c_str(), definition->eventUnlockDistance, title.c_str()));
    if (level) {
        onClick(root, "toggleLockInfo", [this, level] { levelRequested(level); });
    }
}

void RaceEventDelegate::unlock(bool animated, std::function<void()> done)
{
    unlockedHere = true;
    // Recorded before any animation, so the cup stays unlocked even if the player leaves halfway.
    RaceEventManager::getInstance()->unlockEvent(definition->id);
    if (!animated) {
        return refreshLockedState();
    }
    onUnlocked = std::move(done);
    // Off stage the timeline could not be relied on to end, so the callback is called at once.
    if (!isRunning()) {
        return finishUnlocking();
    }
    playSound("unlock");
    Utils::findAndSetVisible(root, "lock", false);
    Utils::findAndSetVisible(root, "raceUnlockedAnimation", true);
    playTimeline(this, kNormalLayout, "race_unlocked", [this] { finishUnlocking(); });
}

// The queue of popups waits for this, and the row may never come back on stage.
void RaceEventDelegate::finishUnlocking()
{
    // Taking the callback out first makes it run at most once, though both the timeline and
    // onExit() come here. With none pending, as on an ordinary exit, nothing happens.
    if (const std::function<void()> done = std::exchange(onUnlocked, nullptr)) {
        refreshLockedState();
        Utils::findAndSetVisible(root, "raceUnlockedAnimation", false);
        unlockedHere = false;
        // Called last, when the row is settled, since it lets the queue go on to its next action.
        done();
    }
}

void RaceEventDelegate::onTapped()
{
    if (collecting) {
        return;
    }
    // A cup with a reward is handled by its reward state; the lock matters only for the others.
    if (const RewardStatus* reward = getReward()) {
        onSpecialCupTapped(*reward);
    } else if (!isEventLocked()) {
        startCup(RaceEventManager::getInstance()->enterRaceEvent(definition->id));
    }
}

void RaceEventDelegate::startCup(const std::shared_ptr<RaceEventStatus>& status)
{
    // The order matters: a missing status returns before started is set, so the player can tap
    // again. With a status, a second tap is ignored until onEnter() clears the flag.
    if (!status || std::exchange(started, true)) {
        return;
    }
    auto cup = std::make_shared<Cup>();
    cup->set_cupid(getEventId());
    openGarageFor(RaceInfo::createEventRace(status, std::move(cup)));
}

void RaceEventDelegate::populateRaceInfo()
{
    CupInfoPopup* popup = CupInfoPopup::create(definition->getLocalizedName(), host);
    // The popup is tested in the loop's condition, so no rows are built when it could not be
    // created.
    for (int i = 0; popup && i < std::ssize(definition->levelDefinitions); ++i) {
        popup->addTrack(createRow(i));
    }
    addToSceneOf(this, popup);
}

Widget* RaceEventDelegate::createRow(int index)
{
    // The index must be within the cup's levels; at() throws otherwise.
    LevelDefinition* level = definition->levelDefinitions.at(index);
    Widget* row = createLayoutWidget("time_trial_list_item.csb");
    row->setContentSize(kTrackRowSize);
    setText(row, "trackName", level->getLocalizedTitle());
    // Holds the level and not the row, so the definition has to live as long as the button can be
    // pressed.
    onClick(row, "startButton", [level] {
        openGarageFor(RaceInfo::createTimeTrial(WorldManager::getInstance()->getDefinitionByLevelId(level->id), level));
    });
    LeaderboardStandingsSummary::create(findNode(row, "standingsSummary"), level);
    return row;
}
