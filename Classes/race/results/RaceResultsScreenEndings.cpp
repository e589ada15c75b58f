// What may follow the cards: a cup that has been unlocked, the end of a cup, the end of the tutorial.

#include "race/results/RaceResultsScreen.h"

#include "core/Utils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "platform/BusinessIntelligence.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceWidgets.h"
#include "race/intro/Welcome.h"

using namespace engine;

namespace {

constexpr float kGlowTurn = 4; // seconds
constexpr int kTutorialResultZ = 10;

void logEvent(const char* name)
{
    Lumentrack::getInstance()->logEvent(name);
}

} // namespace

void RaceResultsScreen::showCupUnlocked()
{
    // Expects cupsToUnlock to hold at least one cup, which finishOrShowUnlocks has checked. The
    // state lets the next button call it again for the following cup.
    state = ResultsState::CupUnlocked;
    // Refers to the definition itself and not to the list entry, so it stays valid when the entry
    // is erased.
    const RaceEventDefinition& cup = *cupsToUnlock.front();
    cupsToUnlock.erase(cupsToUnlock.begin());
    // A second cup replaces the page of the first instead of covering it.
    if (cupUnlockedNode)
        cupUnlockedNode->removeFromParent();
    for (const char* name : {"standings", "cupRoot", "cards", "standingsSummary"})
        setShown(layout, name, false);

    Node* board = findNode(layout, "resultBoard");
    cupUnlockedNode = addFullScreenLayout(board, "results_cup_unlocked.csb");
    centreOn(cupUnlockedNode, board->getContentSize().center());
    // Between the shade and the heading, so that the turning glow passes under the top bar.
    cupUnlockedNode->setLocalZOrder(-1);
    ResultCard* card = ResultCard::create(layer, replay, ResultCardType::CupUnlocked);
    setPicture(card, "cupIcon", cup.eventIcon);
    card->show(true);
    findNode(cupUnlockedNode, "cupCard")->addChild(card);

    playSound("sfx_yeah");
    spin(findNode(cupUnlockedNode, "glow"), kGlowTurn);
    setText(cupUnlockedNode, "cupTitle", cup.getLocalizedName());
    // A distance of 500 puts 500 into the translated pattern. Cups without an unlock distance hide
    // the line.
    setText(cupUnlockedNode, "subtitle", Utils::makeString(localized("at %dm").c_str(), cup.eventUnlockDistance))
        ->setVisible(cup.eventUnlockDistance > 0);
}

void RaceResultsScreen::showCupResult()
{
    // nextInCup does not accept Done, so from here the page's own button leads on.
    state = ResultsState::Done;
    for (const char* name : {"cupRoot", "cards", "nextButton"})
        setShown(layout, name, false);
    Node* page = loadLayout("race_results_cup_final.csb");
    layout->addChild(page);

    ListView* list = findNode<ListView>(page, "cupStandingsList");
    // The rows come from the standings stored when the run ended, put in cup order.
    for (const PointsStandingsHelper& standing : standingsByCupPosition())
        list->addItem(createCupResultRow(standing));
    ResultCard* card = ResultCard::create(layer, replay, ResultCardType::CupResult);
    card->show(true);
    findNode(page, "cupCard")->addChild(card);

    const int position =
        RaceEventManager::getInstance()->getPosition(race().getRaceEventStatus(), PlayerInfo::instance->getPlayerId());
    setText(page, "cupResultNextButtonLabel", localized(position == 1 ? "GREAT!" : "OK!"));
    onClick(page, "cupResultNext", [this] {
        if (beginLeaving())
            layer->leaveToMainMenu();
    });
}

void RaceResultsScreen::showTutorialResult()
{
    // Ends the Standings state, so skipAnimations cannot build a second page and opponents' rows
    // still scheduled are dropped.
    state = ResultsState::Tutorial;
    layout->setVisible(false);
    Node* page = loadLayout("TutorialResult.csb");
    centreOn(page, getContentSize().center());
    // Added to the scene because the layout has just been hidden and would hide its children too.
    getScene()->addChild(page, kTutorialResultZ);

    // Only a dead driver gets the tip and another try. Any other ending, running out of fuel
    // included, counts as success.
    const bool crashed = layer->getRaceFinishStatus() == FinishingStatus::DriverDead;
    setShown(page, "protipRoot", crashed);
    setShown(page, "successRoot", !crashed);
    setShown(page, "failureRoot", false);
    if (crashed) {
        setText(page, "buttonLabel", localized("GOT IT!"));
        playSound("tutorial-tip");
        logEvent("tutorial_protip");
    } else {
        playSound("tutorial-completed");
        BusinessIntelligence::onTutorialCompleted();
        logEvent("tutorial_finish_screen_displayed");
    }

    onClick(page, "doneButton", [this, page, crashed] {
        // A second press is ignored, so the restart or the welcome starts only once. Since the
        // flag is now set, finishTutorial leaves without asking beginLeaving again.
        if (!beginLeaving())
            return;
        if (crashed) {
            layer->restartRace(false, false, false);
            logEvent("tutorial_retry");
        } else {
            // The page belongs to the scene, so hiding this screen's layout did not affect it and
            // it has to be hidden separately.
            page->setVisible(false);
            finishTutorial();
        }
    });
}

void RaceResultsScreen::finishTutorial()
{
    logEvent("tutorial_finish_screen_done");
    const auto profileShown = [] {
        logEvent("tutorial_profile_displayed");
        PlayerInfo::instance->unlockAchievement(AchievementId::TutorialFinished);
    };
    const auto done = [this] {
        popupClosed();
        logEvent("tutorial_reward_done");
        layer->leaveToMainMenu();
    };
    // Only done is guarded, because it captures this screen and runs at the end of the welcome.
    // profileShown captures nothing.
    welcomePlayer(layer, {.profileShown = profileShown, .profileClosed = {}, .done = guarded(done)});
}
