/*
 * Plays races from opening to leaving in stepped game time, and checks the state reached and what
 * the career and the replay store keep. A test opens a sample race, drives or ends it with the
 * helpers of RaceTest, then taps a button or calls the layer and runs on until the transition is
 * over. The layer, hud and car are looked up at each call, so after a retry they belong to the new
 * race, and after the return to the menu they must not be asked for.
 */
#include "content/GameData.h"
#include "core/scenes/TransitionManager.h"
#include "progress/RaceEventManager.h"
#include "race/hud/PausePopup.h"
#include "race/results/RaceEventResultsPopup.h"
#include "race/results/RaceResultsScreen.h"
#include "tests/race/RaceTest.h"

using namespace engine;

class RaceFlowTest : public RaceTest {
protected:
    static std::string sceneName() { return TransitionManager::getInstance()->getRunningSceneName(); }
};

// Runs once for each mode in the list below; the branches on the mode mark where the flows differ.
class EveryModeTest : public RaceFlowTest, public testing::WithParamInterface<GameMode> {};

TEST_P(EveryModeTest, RunsFromTheIntroToTheMenuAndIsCreditedOnce)
{
    const GameMode mode = GetParam();
    const auto race = sampleRace(mode);
    open(race);
    // A distance run has no intro to tap away. The other modes wait in Intro until their button is
    // tapped, and the challenge has a button of its own.
    if (mode != GameMode::Distance) {
        EXPECT_EQ(layer().getGameState(), GameState::Intro);
        tap(mode == GameMode::Challenge ? "challengeRaceButton" : "tapToContinue/prompt");
    }
    // Six seconds without any input bring the other modes to Running, while a distance run is
    // still in Starting until the player drives.
    runFor(6);
    EXPECT_EQ(layer().getGameState(), mode == GameMode::Distance ? GameState::Starting : GameState::Running);
    EXPECT_EQ(layer().getGhosts().size(), race->getGhosts().size());

    input().keyPressed(Key::Right);
    runFor(3);
    input().keyReleased(Key::Right);
    showCards(mode == GameMode::Distance ? FinishingStatus::DriverDead : FinishingStatus::Finished);
    // Read once the cards are up, so the credit has been given by now. The equality with raceXp
    // also needs a career that began at zero.
    const int xp = career().getPlayerXp();
    EXPECT_GT(xp, 5);
    EXPECT_EQ(xp, race->raceXp);

    // The tutorial puts the player profile between the results and the menu. Taking the node away
    // by hand lets the flow go on.
    if (mode == GameMode::TutorialRace) {
        tap("doneButton");
        runFor(1);
        requireVisibleNode("player_profile").removeFromParent();
    } else {
        tap(mode == GameMode::Default ? "exitButton" : "nextButton");
    }
    runFor(kTransitionSeconds);
    EXPECT_EQ(sceneName(), "main_menu");
    // From here layer() would dereference null. The race itself is still alive because the test
    // shares its ownership.
    EXPECT_EQ(GameContentLayer::mInstance, nullptr);
    // Leaving must add nothing to the xp that was counted while the cards were up.
    EXPECT_EQ(career().getPlayerXp(), xp);
    // Of the eight modes, five keep a personal best: Default, Qualify, DivisionRace, Distance and
    // TimeTrial.
    const bool keepsBests =
        mode != GameMode::Tournament && mode != GameMode::TutorialRace && mode != GameMode::Challenge;
    EXPECT_EQ(replays().getPersonalBest(race->getLevelId()) != nullptr, keepsBests);
}

INSTANTIATE_TEST_SUITE_P(Race, EveryModeTest,
                         testing::Values(GameMode::Default, GameMode::Qualify, GameMode::Tournament,
                                         GameMode::DivisionRace, GameMode::Distance, GameMode::TimeTrial,
                                         GameMode::TutorialRace, GameMode::Challenge));

// The parameter switches useCupPlayerMatching, so the whole cup is played once with it and once
// without.
class WholeCupTest : public RaceFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(WholeCupTest, KeepsItsOpponentsPaysItsPrizeAndIsSent)
{
    // Must be set before the first race asks for its opponents.
    GameData::getInstance()->useCupPlayerMatching = GetParam();
    const RaceEventDefinition& definition = *RaceEventManager::getInstance()->getDefinitions().front();
    const auto cup = std::make_shared<Cup>();
    cup->set_cupid(definition.id);
    const std::shared_ptr<RaceInfo> first =
        RaceInfo::createEventRace(RaceEventManager::getInstance()->enterRaceEvent(definition.id), cup);
    first->fetchWcRaceGhosts("jeep");
    open(first);

    // Collects names over the whole cup. Every race has to bring back the same three opponents,
    // since a single new name would make the set larger than three.
    std::set<std::string> opponents;
    int coins = 0;
    for (std::size_t i = 0; i < definition.levelDefinitions.size(); ++i) {
        // Covers two waits: the opening of the first race, and in later passes the transition that
        // the tap on nextButton began.
        runFor(kTransitionSeconds);
        ASSERT_EQ(layer().getLevelDefinition(), definition.levelDefinitions[i]);
        for (const auto& opponent : layer().getRaceInfo()->getGhosts())
            opponents.insert(opponent->playername());
        startRun(layer());
        runFor(15);
        showCards(FinishingStatus::Finished);
        // The index on the card counts from one, so with four levels the first pass reads 1/4 and
        // the last 4/4.
        EXPECT_EQ(textOf("raceIndex"), Utils::makeString("%zu/%zu", i + 1, definition.levelDefinitions.size()));
        // Overwritten in each pass, so after the loop it holds the balance just before the last
        // tap. The difference below is then the cup prize alone, without the earnings of the
        // races.
        coins = career().getCoins();
        tap("nextButton");
    }
    runFor(1);

    EXPECT_EQ(opponents.size(), 3u);
    EXPECT_TRUE(logged("Using cached replays"));
    EXPECT_TRUE(logged("Cup over, create cup object"));
    EXPECT_GT(career().getWcRank(), 0);
    // The rank has a fraction that the cast cuts off: a rank of 10.6 looks up the league of rank
    // 10.
    const auto* league = GameData::getInstance()->getLeagueByRank(static_cast<int>(career().getWcRank()));
    // Entry 0 is the reward for first place.
    EXPECT_EQ(career().getCoins() - coins, league->raceRewards[0]);
    tap("cupResultNext");
    runFor(kTransitionSeconds);
    EXPECT_NE(sceneName(), "game_scene");
}

INSTANTIATE_TEST_SUITE_P(PlayerMatching, WholeCupTest, testing::Bool());

TEST_F(RaceFlowTest, ALostConnectionEndsACupButKeepsTheFinishedRun)
{
    const auto race = sampleRace(GameMode::Default);
    drive(race);
    // Only the run has ended here; the connection goes before the test gives the cards any time.
    // The best and the xp must therefore not depend on the player seeing the results.
    endRun(layer(), FinishingStatus::Finished);
    goOffline();
    runFor(kTransitionSeconds);
    EXPECT_EQ(sceneName(), "main_menu");
    EXPECT_TRUE(replays().getPersonalBest(race->getLevelId()));
    EXPECT_GT(career().getPlayerXp(), 0);
}

TEST_F(RaceFlowTest, GoingToTheBackgroundKeepsARunThatHasJustEnded)
{
    drive(sampleRace(GameMode::Distance));
    endRun(layer(), FinishingStatus::DriverDead);
    // No time is run between the end and the background, so the run has to be stored by one of
    // these two calls and not by a later frame.
    enterBackground();
    EXPECT_GT(replays().getBestDistance(kSampleDesert), 0);
    EXPECT_GT(career().getPlayerXp(), 0);
}

TEST_F(RaceFlowTest, RetryStoresTheDistanceSoFarAndRacesAgainstIt)
{
    drive(sampleRace(GameMode::Distance));
    hud().showPauseMenu();
    runFor(0.5f);
    // Read while the menu holds the game still, because the stored best and the xp below must
    // equal it exactly.
    const float distance = layer().getRaceDistance();
    tap("retryButton");
    runFor(kTransitionSeconds);

    // An assertion that stops the test, because layer() dereferences the instance in the next
    // line. Old and new layer overlap during the transition, so the old one must not clear an
    // instance that already points to the new one.
    ASSERT_TRUE(GameContentLayer::mInstance) << "the old layer took the instance with it";
    EXPECT_EQ(layer().getGameState(), GameState::Starting);
    // The only ghost is the run that the retry has just stored.
    EXPECT_EQ(layer().getGhosts().size(), 1u);
    EXPECT_EQ(replays().getBestDistance(kSampleDesert), distance);
    // A distance run earns one xp per metre.
    EXPECT_EQ(career().getPlayerXp(), distance);
}

// Without a retry in a cup race, the menu closes up: the buttons keep the spacing that they have in a distance run.
TEST_F(RaceFlowTest, ThePauseMenuLeavesNoGapWhereAHiddenButtonWouldBe)
{
    // Opens a race and its pause menu and measures three vertical gaps: below the resume button,
    // between the exit and sound buttons, and under the sound button. y grows upwards, so a gap is
    // the lower edge of the upper node minus maxY of the one below.
    const auto spacing = [this](GameMode mode) {
        drive(sampleRace(mode));
        hud().showPauseMenu();
        runFor(0.5f);
        const Rect resume = screenRect(requireVisibleNode("resumeButton"));
        const Rect last = screenRect(requireVisibleNode("exitRace"));
        const Rect sound = screenRect(requireVisibleNode("soundFx"));
        const Rect dialog = screenRect(requireVisibleNode("dialog"));
        // The button under resume is retry where there is one, and otherwise the exit button. A
        // hole left by a hidden retry button would thus widen the first gap.
        const float next =
            findVisibleNode("retryButton") ? screenRect(requireVisibleNode("retryButton")).maxY() : last.maxY();
        // Closes the menu again, so that the next call can open its own race.
        tap("resumeButton");
        runFor(0.5f);
        return std::vector<float>{resume.y - next, last.y - sound.maxY(), sound.y - dialog.y};
    };
    // The distance menu has all its buttons and gives the measure for the cup menu.
    const std::vector<float> distance = spacing(GameMode::Distance);
    const std::vector<float> cup = spacing(GameMode::Default);
    // Guards the shared index of the loop below.
    ASSERT_EQ(cup.size(), distance.size());
    for (std::size_t gap = 0; gap < cup.size(); ++gap)
        EXPECT_NEAR(cup[gap], distance[gap], 1) << gap;
}

TEST_F(RaceFlowTest, RetryingADistanceChallengeSetsNoRecord)
{
    // The desert is a distance level, where an ordinary retry would store the metres driven. In a
    // challenge neither the replay store nor the career may take them.
    drive(RaceInfo::createChallengeRace(sampleChallenge(kSampleDesert)));
    hud().restart();
    EXPECT_FALSE(replays().getPersonalBest(kSampleDesert));
    EXPECT_LE(career().getDistanceHighscore(kSampleDesert, "jeep"), 0);
}

TEST_F(RaceFlowTest, LeavingThroughThePauseMenuCreditsOnce)
{
    drive(sampleRace(GameMode::Distance));
    // One credit gives exactly this many xp. After 30 metres, a second credit on the way out would
    // show as 60.
    const float distance = layer().getRaceDistance();
    // The popup is built by hand and left at once, without the pause that showPauseMenu() would
    // bring.
    PausePopup* menu = PausePopup::create(&layer());
    hud().addChild(menu);
    menu->backToMainMenu();
    runFor(kTransitionSeconds);
    EXPECT_EQ(sceneName(), "main_menu");
    EXPECT_EQ(career().getPlayerXp(), distance);
}

TEST_F(RaceFlowTest, EjectingInTheIntroEndsTheRunAtOnce)
{
    open(sampleRace(GameMode::Default));
    // No startRun() comes before this, so the run ends without having begun, and its driving time
    // has to stay zero.
    layer().eject();
    runFrames();
    EXPECT_EQ(layer().getGameState(), GameState::GameOver);
    EXPECT_EQ(layer().getRaceFinishStatus(), FinishingStatus::DriverEjected);
    EXPECT_EQ(layer().getDrivingTime(), 0);
}

TEST_F(RaceFlowTest, ACrashIsPlacedByDistanceButListedAfterEveryGhost)
{
    const auto race = sampleRace(GameMode::DivisionRace);
    // Handed over before the race is opened, so that the layer starts with these four ghosts. The
    // numbers are seconds and metres.
    race->divisionReplaysReady(std::make_shared<ReplayList>(
        ReplayList{ghost(kSampleTrack, 2, 1, FinishingStatus::DriverDead), ghost(kSampleTrack, 50, 400),
                   ghost(kSampleTrack, 9, 300, FinishingStatus::OutOfFuel), ghost(kSampleTrack, 40, 400)}));
    drive(race);
    endRun(layer(), FinishingStatus::DriverDead);

    // Two ghosts finished at 400 metres and one ran out of fuel at 300. All three got further than
    // the player, who is ahead of the ghost that died at 1 metre and so comes fourth.
    EXPECT_EQ(layer().getStatusTracker().getRaceFinishPosition(), 4);
    std::vector<float> values;
    for (const RaceResultItem& row : layer().getStatusTracker().getRaceFinishResults(false))
        values.push_back(row.value);
    // The list has another order: the finishers by time, 40 and 50, then the ghosts that stopped
    // early, 2 and 9, and last the player, whose value is -1.
    EXPECT_EQ(values, (std::vector<float>{40, 50, 2, 9, -1}));
}

TEST_F(RaceFlowTest, SlowerOpponentsEnterTheStandingsWithTheirRealGap)
{
    drive(sampleRace(GameMode::Default));
    // With the three seconds in drive() the run lasts about 28 seconds, enough for one opponent to
    // be in before the player and one still to come.
    runFor(25);
    endRun(layer(), FinishingStatus::Finished);
    const auto rows = [] { return requireVisibleNode("floatingResults").getChildren().size(); };
    // Two rows at 1.5 seconds and three at 2.5 show that the last opponent enters after its own
    // delay, not together with the player.
    runFor(1.5f);
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(textOf("finishPositionText"), "2nd PLACE");
    runFor(1);
    EXPECT_EQ(rows(), 3u);
}

TEST_F(RaceFlowTest, AWatchedReplayEndsByItselfAndEarnsNothing)
{
    const auto challenge = sampleChallenge(kSampleDesert);
    *challenge->mutable_challengerreplay() = sampleGhost("Ada", kSampleDesert, 80, 400);
    open(RaceInfo::createChallengeRace(challenge));
    tap("watchReplayButton");
    runFrames(2);
    // Each tap moves to the next speed, and after 4 the cycle goes on with 0.5. The sixth tap
    // leaves the replay at four times the normal speed, which the waits below count on.
    for (const float speed : {2.0f, 4.0f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        tap("speed");
        EXPECT_EQ(layer().getTimeScale(), speed);
    }
    // 18 seconds at fourfold speed play about 72 of the 80 seconds, so the camera must be far
    // along the 400 metres.
    runFor(18);
    EXPECT_GT(layer().getCameraCenter().x, 300);
    // Three more seconds bring the replay to 84, past its end; the rest is for the way back to the
    // intro.
    runFor(3 + kTransitionSeconds);

    EXPECT_FALSE(layer().isWatchingReplay());
    EXPECT_EQ(layer().getGameState(), GameState::Intro);
    EXPECT_EQ(career().getPlayerXp(), 0);
    // Watching does not count as an attempt of the player's own.
    EXPECT_FALSE(challenge->has_yourbest());
}

TEST_F(RaceFlowTest, AReplayOfAnUnknownVehicleEndsAtOnce)
{
    const auto challenge = sampleChallenge(kSampleTrack);
    // The replay has to end by itself when its car cannot be built, and not leave the player
    // waiting in it.
    challenge->mutable_challengerreplay()->set_vehicle("hovercraft");
    open(RaceInfo::createChallengeRace(challenge));
    tap("watchReplayButton");
    runFor(kTransitionSeconds);
    EXPECT_FALSE(layer().isWatchingReplay());
}

TEST_F(RaceFlowTest, ASharedRunIsSentOnceAndRetryingItsChallengeCostsGems)
{
    drive(sampleRace(GameMode::Challenge));
    showCards(FinishingStatus::DriverDead);
    for (int press = 0; press < 2; ++press) {
        tap("shareButton");
        runFor(0.5f);
    }
    EXPECT_EQ(loggedLines("Challenge send OK").size(), 2u);
    // Two presses on the share button leave one entry in the list.
    EXPECT_EQ(career().getRecentChallenges().size(), 1u);

    // Added before the balance is noted, so that the retry can be paid and the comparison below
    // sees only its cost.
    career().addDiamonds(100);
    const int gems = career().getDiamonds();
    tap("retryButton");
    runFor(kTransitionSeconds);
    tap("challengeRaceButtonGems");
    EXPECT_EQ(layer().getGameState(), GameState::Starting);
    EXPECT_LT(career().getDiamonds(), gems);
}

TEST_F(RaceFlowTest, TheCupPopupPaysExactlyOnceHoweverSoonItCloses)
{
    const auto status = sampleCupRace(0)->getRaceEventStatus();
    const int prize = GameData::getInstance()->getLeagueByRank(0)->raceRewards[0];
    // The first pass closes the popup while it has hardly appeared, the second after it has had
    // time to pay by itself.
    for (const float seconds : {0.1f, 3.0f}) {
        const int coins = career().getCoins();
        RaceEventResultsPopup* popup = RaceEventResultsPopup::create(status);
        popup->show(100);
        runFor(seconds);
        popup->close();
        // Gives a late second payment the time to arrive before the coins are compared.
        runFor(3);
        EXPECT_EQ(career().getCoins() - coins, prize) << seconds;
    }
}

TEST_F(RaceFlowTest, ContentReadAgainBetweenRacesDrivesAsBefore)
{
    // Waits for the new layer, then checks that the car moves and the ghosts are there. The
    // assertion inside leaves only this lambda, not the test.
    const auto driveOn = [this] {
        runFor(kTransitionSeconds);
        ASSERT_TRUE(GameContentLayer::mInstance);
        startRun(layer());
        const float start = car().getChassis()->GetPosition().x;
        hud().controlButtonDown(ButtonType::Gas);
        runFor(3);
        hud().controlButtonUp(ButtonType::Gas);
        EXPECT_GT(car().getChassis()->GetPosition().x - start, 10);
        EXPECT_FALSE(layer().getGhosts().empty());
    };
    // Must be on before the restart, which is when the content is read again.
    GameData::getInstance()->enableJsonReload = true;
    drive(sampleRace(GameMode::TimeTrial));
    layer().restartRace(false, true, false);
    driveOn();
    EXPECT_TRUE(logged("Reloading track..."));

    // The files say nothing of reloading, so reading them again turned it off.
    GameData::getInstance()->enableJsonReload = true;
    // The same check for the way from one cup race to the next, which goes through nextEventRace()
    // and not through a restart.
    drive(sampleCupRace(0));
    endRun(layer(), FinishingStatus::Finished);
    layer().nextEventRace(true, false);
    driveOn();
    EXPECT_TRUE(logged("Reloading TrickManager..."));
}
