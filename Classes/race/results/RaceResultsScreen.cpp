// The banner, the cards and the buttons.

#include "race/results/RaceResultsScreen.h"

#include "content/GameData.h"
#include "content/levels/LevelDefinition.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceMenus.h"
#include "race/RaceWidgets.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "race_results.csb";
// Indexed by place - 1. The last text serves fourth place and below, and also the modes without
// opponents.
constexpr std::array kPlaceTexts{"1st PLACE", "2nd PLACE", "3rd PLACE", "FINISHED!"};
// Seconds.
constexpr float kSkipHintDelay = 2;
constexpr float kSkipHintFadeTime = 0.5f;
constexpr float kFirstCardDelay = 0.1f;
constexpr float kCardInterval = 0.2f;
constexpr float kNeckFlipTime = 0.25f;

// Picks the card that opens the sequence. Only a Default race looks at the tokens: with at least
// one collected it starts with the token card, otherwise with the time card.
ResultCardType firstCardOf(const RaceInfo& race)
{
    switch (race.getGameMode()) {
    case GameMode::Challenge:
        return ResultCardType::Challenge;
    case GameMode::Distance:
        return ResultCardType::Distance;
    case GameMode::Default:
        return race.collectedTokens > 0 ? ResultCardType::MissionToken : ResultCardType::TimeTrial;
    default:
        return ResultCardType::TimeTrial;
    }
}

// The name of both its banner and its picture; empty for a run that needs neither.
std::string endStateOf(const Replay& run)
{
    if (finishingStatusOf(run) == FinishingStatus::DriverDead)
        return "driverdown";
    return finishingStatusOf(run) == FinishingStatus::OutOfFuel ? "outoffuel" : "";
}

} // namespace

bool RaceResultsScreen::init(GameContentLayer* raceLayer)
{
    layer = raceLayer;
    layout = loadLayout(kLayout);
    if (!layout)
        return false;
    // Scales by height alone, so the proportions are kept: a layout 1280 high on a screen 640 high
    // gets 0.5. The width may then differ from the screen's, which is why the layout is centred.
    layout->setScale(getContentSize().height / layout->getContentSize().height);
    centreOn(layout, getContentSize().center());
    addChild(layout);

    // These three start hidden. allowSkip brings up the skip button, and
    // refreshNavigationButtonStates the other two once the cards are out.
    onClick(layout, "skipButton", [this] { skipAnimations(); })->setVisible(false);
    onClick(layout, "nextButton", [this] { nextPressed(); })->setVisible(false);
    onClick(layout, "retryButton", [this] { retry(); })->setVisible(false);
    onClick(layout, "exitButton", [this] { exitCupPressed(); });
    onClick(layout, "garageButton", [this] { garagePressed(); });
    return true;
}

RaceInfo& RaceResultsScreen::race() const
{
    return *layer->getRaceInfo();
}

bool RaceResultsScreen::hasOpponents() const
{
    const GameMode mode = race().getGameMode();
    return mode == GameMode::Default || mode == GameMode::Challenge || mode == GameMode::TutorialRace;
}

void RaceResultsScreen::initStudio(std::shared_ptr<Replay> run)
{
    replay = std::move(run);
    const GameMode mode = race().getGameMode();
    // Modes without a heading of their own, such as TutorialRace, borrow the one for TimeTrial.
    const bool ownHeading = mode == GameMode::Default || mode == GameMode::Challenge || mode == GameMode::Distance;
    // The cup has counted this race already.
    showRaceHeading(layout, race(), ownHeading ? mode : GameMode::TimeTrial, race().getCupRacesDone());
    if (mode == GameMode::Challenge)
        setText(layout, "themeTitle", race().getLevelDefinition()->title);

    // The summary box and the list of opponents exclude each other. The callback obtained for the
    // box is kept and is first called when the cards are due.
    Node* summaryHost = setShown(layout, "standingsSummary", !hasOpponents());
    if (hasOpponents())
        state = ResultsState::Standings;
    else
        standingsSummary = raceMenus().standingsSummary(summaryHost, race().getLevelDefinition());
    // Must follow the change of state above: the rows scheduled in here are dropped unless the
    // state is Standings when their time comes.
    setupResultStatus();
    setShown(layout, "resultBoard", false);
}

void RaceResultsScreen::setupResultStatus()
{
    if (hasOpponents()) {
        setShown(layout, "floatingResults", true);
        populateStandings();
    }

    const std::string endState = endStateOf(*replay);
    // A distance level gets no finish banner. Without an end state it shows neither banner nor
    // picture.
    const bool finishBanner = endState.empty() && !race().isDistanceLevel();
    setShown(layout, "finish", finishBanner);
    setShown(layout, "resultImage", !endState.empty());
    if (finishBanner) {
        const int places = static_cast<int>(kPlaceTexts.size());
        // Seventh place becomes min(7, 4) = 4 and reads index 3. Without opponents the place is 4
        // from the start, so no rank is claimed.
        const int place = hasOpponents() ? std::min(layer->getStatusTracker().getRaceFinishPosition(), places) : places;
        setText(layout, "finishPositionText", localized(kPlaceTexts[place - 1]));
        playTimeline(layout, kLayout, "finish");
    } else if (!endState.empty()) {
        setPicture(layout, "resultImage",
                   Utils::makeString("ui/panelkit/UI elements/endstate-%s.png", endState.c_str()));
        // The end state is also the name of a node in the layout, so the strings from endStateOf
        // must match both the node and the picture file.
        setShown(layout, endState, true);
    }
}

void RaceResultsScreen::showNeckFlip()
{
    Node* banner = findNode(layout, "driverdown");
    setText(banner, "driverText", localized("NECK"));
    setText(banner, "downText", localized("FLIP"));
    // Starts at twice the size and shrinks to 0.6 of that while fading in, so a scale of 1 goes to
    // 2 and settles at 1.2.
    banner->setScale(2 * banner->getScale());
    banner->setOpacity(0);
    banner->runAction(act::spawn(act::fadeIn(kNeckFlipTime), act::scaleBy(kNeckFlipTime, 0.6f)));
}

void RaceResultsScreen::allowSkip()
{
    Node* skip = setShown(layout, "skipButton", true);
    // The button is shown at once but fully transparent. It begins to appear after 2 seconds and
    // is opaque after 2.5.
    skip->setOpacity(0);
    skip->runAction(act::sequence(act::delay(kSkipHintDelay), act::fadeIn(kSkipHintFadeTime)));
    setShown(layout, "resultStatus", true);
    setShown(layout, "resultBoard", false);
    setShown(layout, "standings", false);
    cupsToUnlock = updateEventUnlocks();
    // skipAnimations moves on to the cards only from one of these two states.
    state = hasOpponents() ? ResultsState::Standings : ResultsState::Waiting;
}

std::vector<const RaceEventDefinition*> RaceResultsScreen::updateEventUnlocks()
{
    RaceEventManager& cups = *RaceEventManager::getInstance();
    std::vector<const RaceEventDefinition*> unlockable;
    for (const RaceEventDefinition* cup : cups.getDefinitions()) {
        // Nothing is unlocked here, only collected. A cup stays in the result of later calls until
        // the manager reports it as unlocked.
        if (!cups.isEventUnlocked(cup->id) && cups.canBeUnlocked(cup))
            unlockable.push_back(cup);
    }
    return unlockable;
}

void RaceResultsScreen::captureCompleted()
{
    // Only now is this run the personal best by which a cup is unlocked.
    if (state != ResultsState::CupUnlocked)
        cupsToUnlock = updateEventUnlocks();
    // These modes go on to the cards without a press. If the cards have already begun, this call
    // just brings out the next one early.
    if (race().getGameMode() == GameMode::TimeTrial || race().getGameMode() == GameMode::Distance)
        skipAnimations();
}

void RaceResultsScreen::skipAnimations()
{
    // While cards are coming, each call shows the next one without waiting for the timer. Before
    // that, a call leaves the standings for the cards or the tutorial page. In the remaining
    // states it does nothing, so late calls are harmless.
    if (state == ResultsState::Cards) {
        spawnCard();
    } else if (state == ResultsState::Standings || state == ResultsState::Waiting) {
        if (race().getGameMode() == GameMode::TutorialRace)
            showTutorialResult();
        else
            populateCardList();
    }
}

void RaceResultsScreen::showBoard()
{
    setShown(layout, "resultBoard", true);
    for (const char* name : {"resultStatus", "floatingResults", "resultImage"})
        setShown(layout, name, false);
}

void RaceResultsScreen::populateCardList()
{
    if (standingsSummary)
        standingsSummary();
    // Cards are taken from the back: the card of the mode comes first, then Share, then Coins.
    queueCards({ResultCardType::Coins, ResultCardType::Share, firstCardOf(race())});
}

void RaceResultsScreen::queueCards(std::vector<ResultCardType> cards)
{
    showBoard();
    state = ResultsState::Cards;
    cardQueue = std::move(cards);
    scheduleOnce("card_spawner", kFirstCardDelay, [this] { spawnCard(); });
}

void RaceResultsScreen::spawnCard()
{
    // This runs from the timer and from skipAnimations. Dropping the pending timer keeps an early
    // call from being followed too soon by the card that was already scheduled.
    unschedule("card_spawner");
    if (!cardQueue.empty()) {
        const ResultCardType type = cardQueue.back();
        cardQueue.pop_back();
        showCard(type);
    }
    // Tested again after the pop, so the call that shows the last card also ends the sequence.
    // Three cards appear after about 0.1, 0.3 and 0.5 seconds. An empty queue ends it on the first
    // call.
    if (!cardQueue.empty()) {
        scheduleOnce("card_spawner", kCardInterval, [this] { spawnCard(); });
        return;
    }
    setShown(layout, "skipButton", false);
    // The state decides which button handlers will respond: nextInCup accepts only CupRaceDone,
    // while the other modes wait for Done.
    state = race().getGameMode() == GameMode::Default ? ResultsState::CupRaceDone : ResultsState::Done;
    refreshNavigationButtonStates(!cupsToUnlock.empty());
}

void RaceResultsScreen::showCard(ResultCardType type)
{
    TransitionManager* transitions = TransitionManager::getInstance();
    if (type == ResultCardType::DailyReward) {
        addChild(raceMenus().cupReward());
    } else if (type == ResultCardType::LeagueUnlocked) {
        // The popup waits for its turn among the transitions, and the screen may be gone by then.
        // Even so the action has to be reported as completed, or it would stay open.
        transitions->startAction([screen = Weak<RaceResultsScreen>(this), transitions] {
            if (!screen)
                return transitions->actionCompleted();
            Node* popup = raceMenus().leagueUnlocked();
            popup->setOnExit([screen, transitions] {
                // Completed before popupClosed, which asks whether the queue is empty before it
                // restores the buttons.
                transitions->actionCompleted();
                screen->popupClosed();
            });
            screen->addChild(popup);
        });
    } else if (ResultCard* card = ResultCard::create(layer, replay, type)) {
        card->show(true);
        // The counter rises only when a card was created, so a type without a card leaves no gap
        // among card0, card1 and so on. queueCards does not reset it, so cards queued later take
        // the next slots.
        findNode(layout, "card" + std::to_string(cardCount++))->addChild(card);
    }
}

void RaceResultsScreen::popupClosed()
{
    if (TransitionManager::getInstance()->isActionQueueEmpty())
        refreshNavigationButtonStates(false);
}

void RaceResultsScreen::refreshNavigationButtonStates(bool unlocksPending)
{
    // With 2 of 5 races done the cup goes on and can be left; after the fifth, exit and garage are
    // hidden. Pending unlocks hide all but the next button, which leads to them.
    const bool cupGoesOn = race().getCupRacesDone() < race().getCupLength();
    setShown(layout, "nextButton", true);
    setShown(layout, "retryButton", !unlocksPending && race().getGameMode() != GameMode::Default);
    setShown(layout, "exitButton", !unlocksPending && cupGoesOn);
    setShown(layout, "garageButton", !unlocksPending && cupGoesOn && !GameData::getInstance()->useCupPlayerMatching);
}

bool RaceResultsScreen::expectState(std::initializer_list<ResultsState> accepted) const
{
    if (std::ranges::find(accepted, state) != accepted.end())
        return true;
    log("INVALID STATE %d & NEXT BUTTON", static_cast<int>(state));
    return false;
}

void RaceResultsScreen::nextPressed()
{
    switch (race().getGameMode()) {
    case GameMode::TutorialRace:
        log("Do nothing, this is never happening");
        break;
    case GameMode::Default:
        nextInCup();
        break;
    case GameMode::Challenge:
        // The state is checked first because beginLeaving sets its flag as a side effect. The
        // other way round, a press in the wrong state would block every later attempt to leave.
        if (expectState({ResultsState::Done}) && beginLeaving())
            layer->leaveToMainMenu();
        break;
    default:
        finishOrShowUnlocks();
    }
}

void RaceResultsScreen::nextInCup()
{
    // The flag is only read here, not set, since showCupResult stays on this screen and its own
    // button still needs beginLeaving to succeed.
    if (leaving || !expectState({ResultsState::CupRaceDone}))
        return;
    if (race().getCupRacesDone() >= race().getCupLength())
        showCupResult();
    else if (beginLeaving())
        layer->nextEventRace(false, false);
}

void RaceResultsScreen::finishOrShowUnlocks()
{
    if (leaving || !expectState({ResultsState::CupUnlocked, ResultsState::Done}))
        return;
    layer->handleCaptureComplete();
    // Each press shows one cup. With two to unlock, the first two presses show them and the third
    // leaves. captureCompleted does not refill the list during CupUnlocked, so a cup already shown
    // does not return.
    if (!cupsToUnlock.empty())
        showCupUnlocked();
    else if (beginLeaving())
        layer->leaveToMainMenu();
}

void RaceResultsScreen::exitCupPressed()
{
    if (expectState({ResultsState::Done, ResultsState::CupRaceDone}) && beginLeaving())
        layer->abortRaceEvent();
}

void RaceResultsScreen::garagePressed()
{
    if (!expectState({ResultsState::Done, ResultsState::CupRaceDone}))
        return;
    layer->saveData();
    layer->leaveMissions();
    if (race().getGameMode() == GameMode::Default && beginLeaving())
        layer->nextEventRace(false, true);
}

void RaceResultsScreen::retry()
{
    // The first argument is false for a Challenge alone.
    if (beginLeaving())
        layer->restartRace(race().getGameMode() != GameMode::Challenge, false, false);
}
