/*
 * Registers the screens of a race: its intro, what lies over it while driving, and its results.
 * The helpers build on one another: showRace pushes a race and lets it run briefly, driveRace also
 * starts it and drives, and showResults goes on to end it and returns the results screen. A screen
 * picks the helper that gets far enough and then calls the layer or the HUD directly for the rest.
 */
#include "core/screens/Screen.h"
#include "engine/ui/ListView.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/results/RaceEventResultsPopup.h"
#include "race/results/RaceResultsScreen.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/SampleRaces.h"
#include "tools/drive/screens/Screens.h"
#include "vehicles/PlayerCar.h"

using namespace engine;

namespace {

using Race = std::shared_ptr<RaceInfo>;
using Card = ResultCardType;
using enum FinishingStatus;

// The half second matters to the callers: startRun and the HUD calls need a scene that is running,
// and a scene just pushed is not yet.
GameContentLayer& showRace(GameSession& game, Race race)
{
    GameContentLayer& layer = *pushRace(std::move(race));
    game.runFor(0.5f);
    return layer;
}

GameContentLayer& driveRace(GameSession& game, Race race)
{
    GameContentLayer& layer = showRace(game, std::move(race));
    // Comes before the key is held, so that the 3 seconds are spent driving and not in the intro
    // or countdown.
    startRun(layer);
    game.holdKey(Key::Right, 3);
    return layer;
}

// Turns the car and what hangs on it over, a little above the ground, so that it lands on the driver's head.
void overturn(GameContentLayer& layer)
{
    constexpr float kReach = 3; // metres from the chassis
    // A copy, as GetPosition returns a reference into the body. The loop moves the chassis too,
    // and the pivot would move with it halfway through.
    const b2Vec2 pivot = layer.getPlayerCar()->getChassis()->GetPosition();
    for (b2Body* body = layer.getWorld()->GetBodyList(); body; body = body->GetNext()) {
        // Leaves the ground and other bodies that are not dynamic alone, as well as whatever is
        // more than 3 metres from the chassis.
        if (body->GetType() != b2_dynamicBody || b2Distance(body->GetPosition(), pivot) > kReach)
            continue;
        // A half turn about the pivot, then 1.5 metres up. A body at (1, -0.5) from the chassis
        // lands at (-1, 0.5) from it, which is (-1, 2) from the old pivot. All bodies get the same
        // move, so the joints between them are not pulled apart.
        body->SetTransform(pivot + b2Vec2(0, 1.5f) + b2Mul(b2Rot(b2_pi), body->GetPosition() - pivot),
                           body->GetAngle() + b2_pi);
        // One speed for all parts, replacing what each had, so that they keep together as they
        // fall.
        body->SetLinearVelocity({2, 0});
    }
}

// Drives the race, ends it with `status` and returns the results screen with its animations still
// to play. The race must be one that leads to such a screen, since the pointer is dereferenced
// unchecked.
RaceResultsScreen& showResults(GameSession& game, Race race, FinishingStatus status)
{
    GameContentLayer& layer = driveRace(game, std::move(race));
    // Set after the drive and before the end of the run: this overwrites whatever the drive
    // earned, so the results start from fixed amounts.
    layer.getRaceInfo()->trickCoins = 120;
    layer.getRaceInfo()->collectedCoins = 1305;
    endRun(layer, status);
    layer.handleCaptureComplete();
    return *layer.getGameUiLayer()->getResultsScreen();
}

// Skips to the end of the animations and then gives the screen a second to catch up.
void showCardsOf(GameSession& game, Race race, FinishingStatus status)
{
    showResults(game, std::move(race), status).skipAnimations();
    game.runFor(1);
}

// The cards are handed over back to front: {Xp, Stars, Division} reaches queueCards as Division,
// Stars, Xp.
void showCards(GameSession& game, GameMode mode, std::initializer_list<Card> cards)
{
    showResults(game, sampleRace(mode), Finished).queueCards({std::rbegin(cards), std::rend(cards)});
}

// With all races but one done, the race to come is the last: a cup of 4 levels asks for 3 done.
// The cup must be the one sampleCupRace enters, which also takes the first definition.
Race lastCupRace()
{
    const RaceEventDefinition& cup = *RaceEventManager::getInstance()->getDefinitions().front();
    return sampleCupRace(static_cast<int>(cup.levelDefinitions.size()) - 1);
}

Race triedDistanceChallenge()
{
    const std::shared_ptr<Challenge> challenge = sampleChallenge(kSampleDesert);
    // Called for its side effect: a protobuf mutable accessor creates the message, so the
    // challenge counts as having a best of the player's, though its fields hold defaults.
    challenge->mutable_yourbest();
    return RaceInfo::createChallengeRace(challenge);
}

RaceEventResultsPopup& showCupPopup(const std::shared_ptr<RaceEventStatus>& cup)
{
    RaceEventResultsPopup* popup = RaceEventResultsPopup::create(cup);
    popup->show(100);
    return *popup;
}

void showCupPopupRows(GameSession&)
{
    const std::shared_ptr<RaceEventStatus> cup = sampleCupRace(0)->getRaceEventStatus();
    RaceEventResultsPopup& popup = showCupPopup(cup);
    // Hides the popup's own dialog, so that the list added below stands alone in it.
    setShown(&popup, "dialog", false);
    ListView* list = ListView::create();
    list->setContentSize(popup.getContentSize() * 0.8f);
    list->setPosition(popup.getContentSize().center());
    list->addItem(popup.createRow(1, 2, 1500));
    list->addItem(popup.createRow(2, 0, 0));
    // `place` lives across the whole loop and is raised before use, so the first of the sorted
    // standings gets 1, the second 2.
    for (int place = 0; const RaceEventResultItem& item : RaceEventManager::getInstance()->getSortedStandings(cup))
        list->addItem(RaceEventResultsPopup::createRow(item, ++place));
    popup.addChild(list);
}

void addIntros(Screens& screens)
{
    constexpr std::pair<const char*, GameMode> kModes[] = {
        {"race_cup", GameMode::Default},           {"race_qualify", GameMode::Qualify},
        {"race_tournament", GameMode::Tournament}, {"race_division", GameMode::DivisionRace},
        {"race_distance", GameMode::Distance},     {"race_time_trial", GameMode::TimeTrial},
        {"race_tutorial", GameMode::TutorialRace}, {"race_challenge", GameMode::Challenge},
    };
    // These only push the race. The frames that bring up its intro come from the second that
    // openScreen runs afterwards.
    for (const auto& entry : kModes)
        screens[entry.first] = [mode = entry.second](GameSession&) { pushRace(sampleRace(mode)); };

    screens["race_challenge_retry"] = [](GameSession&) { pushRace(triedDistanceChallenge()); };
    screens["race_waiting"] = [](GameSession&) {
        const Race race = sampleRace(GameMode::Tournament);
        // Handed in before the push, so the scene already starts with a request that got no reply.
        race->tournamentReplaysReady(nullptr, 0, RequestStatus::NoReply);
        pushRace(race);
    };
    screens["race_distance_intro"] = [](GameSession& game) {
        GameContentLayer& layer = showRace(game, sampleRace(GameMode::Distance));
        layer.getGameUiLayer()->showRaceIntro(layer.getRaceInfo());
    };
}

void addOverlays(Screens& screens)
{
    screens["race_pause"] = [](GameSession& game) {
        driveRace(game, sampleRace(GameMode::Distance)).getGameUiLayer()->showPauseMenu();
    };
    screens["race_pause_cup"] = [](GameSession& game) {
        driveRace(game, sampleRace(GameMode::Default)).getGameUiLayer()->showPauseMenu();
    };
    screens["race_pause_confirm"] = [](GameSession& game) {
        GameUiLayer* hud = driveRace(game, sampleRace(GameMode::Default)).getGameUiLayer();
        hud->showPauseMenu();
        // Shows the question directly, without a tap on the pause menu.
        setShown(hud, "areYouSure", true);
    };
    screens["race_replay"] = [](GameSession& game) {
        // Uses showRace, not driveRace: startRun would skip the intro before the button is tapped.
        showRace(game, triedDistanceChallenge());
        game.tap("watchReplayButton");
    };
    screens["race_kill_cam"] = [](GameSession& game) {
        overturn(driveRace(game, sampleRace(GameMode::Distance)));
        // Time to fall after the turn. openScreen adds another second.
        game.runFor(0.4f);
    };
    screens["race_debug"] = [](GameSession& game) {
        GameContentLayer& layer = driveRace(game, sampleRace(GameMode::Distance));
        GameUiLayer& hud = *layer.getGameUiLayer();
        // No frame runs between these calls, so all the texts and the debug drawing are up
        // together.
        hud.updateAirtimeText("AIR TIME\n+150", true);
        hud.levelUpText("LEVEL UP!", true);
        hud.updateFuelDistance(120);
        hud.showLevelFinished();
        hud.drawDebugVector({80, 40}, {});
        layer.toggleDebugDraw();
    };
}

void addResults(Screens& screens)
{
    // The outer lambda may refer to `screens` because it is used only in this function. The inner
    // one is stored, so it copies mode and status.
    const auto addCards = [&](const char* name, GameMode mode, FinishingStatus status) {
        screens[name] = [=](GameSession& game) { showCardsOf(game, sampleRace(mode), status); };
    };
    addCards("results_cup_race", GameMode::Default, Finished);
    addCards("results_distance", GameMode::Distance, DriverDead);
    addCards("results_challenge", GameMode::Challenge, Finished);
    addCards("results_tutorial", GameMode::TutorialRace, Finished);
    addCards("results_tutorial_tip", GameMode::TutorialRace, DriverDead);

    screens["results_standings"] = [](GameSession& game) {
        // Neither skips the animations nor taps on, so the screen stays at what comes first.
        showResults(game, sampleRace(GameMode::Default), DriverDead);
    };
    screens["results_cup_final"] = [](GameSession& game) {
        showCardsOf(game, lastCupRace(), Finished);
        game.tap("nextButton");
    };
    screens["results_cup_unlocked"] = [](GameSession& game) {
        // Set before the race is made, so the results are worked out from the new rank.
        PlayerInfo::instance->setWcRank(10);
        showCardsOf(game, sampleRace(GameMode::TimeTrial), Finished);
        game.tap("nextButton");
    };
    screens["results_total_standings"] = [](GameSession& game) {
        // Fills in the standings by a direct call, without going through the cards.
        showResults(game, lastCupRace(), Finished).populateTotalStandings();
    };
    screens["results_distance_standings"] = [](GameSession& game) {
        showResults(game, triedDistanceChallenge(), DriverDead).populateSinglePlayerDistanceStandings();
    };
    screens["cards_xp_stars_division"] = [](GameSession& game) {
        showCards(game, GameMode::DivisionRace, {Card::Xp, Card::Stars, Card::Division});
    };
    screens["cards_rank_bonus_token"] = [](GameSession& game) {
        showCards(game, GameMode::Default, {Card::Rank, Card::RaceBonus, Card::MissionToken});
    };
    screens["cup_results_popup"] = [](GameSession&) { showCupPopup(sampleCupRace(0)->getRaceEventStatus()); };
    screens["cup_results_rows"] = showCupPopupRows;
}

} // namespace

void addRaceScreens(Screens& screens)
{
    addIntros(screens);
    addOverlays(screens);
    addResults(screens);
}
