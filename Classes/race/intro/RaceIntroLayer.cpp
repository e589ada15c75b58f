/*
 * Shows the track heading, the panels of the game mode and the opponents, then hands over to the
 * countdown. The state only moves forward, from WaitingForGhosts to Ready, as the race info
 * reports its ghosts and the rows are brought in. The mode decides whether opponents appear at
 * once, as a sorted cup table or one by one on a timer. The methods that build rows share
 * ghostRows, the index of the next ghost to show. A tap finishes whatever is still being brought
 * in before the countdown starts.
 */
#include "race/intro/RaceIntroLayer.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "progress/PlayerInfo.h"
#include "progress/missions/MissionManager.h"
#include "race/GameContentLayer.h"
#include "race/GameUiLayer.h"
#include "race/RaceInfo.h"
#include "race/RaceMenus.h"
#include "race/RaceWidgets.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "race_intro_layer.csb";
constexpr float kGhostRowHeight = 80;
constexpr float kCupRowHeight = 60;
// With 1000 added, 90 and 120 points give "points1090" and "points1120", which compare as text the
// way the numbers do; a bare "90" would come after "120". This holds up to 8999 points, where the
// sum still has four digits.
constexpr int kRowNameBase = 1000; // keeps the names of cup rows in the order of their points
// Seconds.
constexpr float kSpinnerTurn = 5;
constexpr float kSpawnInterval = 1;
constexpr float kSkipDelay = 1;
constexpr float kTutorialDelay = 2;
constexpr float kTipFadeTime = 3;

RowDriver playerRow()
{
    PlayerInfo& player = *PlayerInfo::instance;
    return {player.getPlayerName(), player.getPlayerFlag(), player.getWcRank(), true};
}

template <class ReplayOrParticipant>
RowDriver opponentRow(const ReplayOrParticipant& opponent)
{
    return {opponent.playername(), opponent.flag(), opponent.wcrank(), false};
}

Widget* createParticipant(const Replay& ghost, int position)
{
    return createParticipantRow(opponentRow(ghost), position, "", kGhostRowHeight);
}

Widget* createPlayerRow()
{
    return createParticipantRow(playerRow(), 0, "", kGhostRowHeight);
}

Widget* createCupRow(const RowDriver& driver, const TournamentParticipant& standing, int position)
{
    Widget* row = createParticipantRow(driver, position, std::to_string(standing.totalpoints()), kCupRowHeight);
    row->setName("points" + std::to_string(standing.totalpoints() + kRowNameBase));
    return row;
}

Widget* createParticipant(const TournamentParticipant& opponent, int position)
{
    return createCupRow(opponentRow(opponent), opponent, position);
}

Widget* createPlayerRow(const TournamentParticipant& player, int position)
{
    return createCupRow(playerRow(), player, position);
}

// Points into the participants of the cup's status, so a row is valid only as long as that message
// is alive and unchanged.
struct CupRow {
    const TournamentParticipant* standing;
    bool isPlayer;
};

bool PointsSort(const CupRow& a, const CupRow& b)
{
    return a.standing->totalpoints() > b.standing->totalpoints();
}

} // namespace

RaceInfo& RaceIntroLayer::race() const
{
    return *layer->getRaceInfo();
}

bool RaceIntroLayer::init(GameContentLayer* raceLayer)
{
    layer = raceLayer;
    initStudio();
    // May enter the animating state at once if the race info is ready already, so initStudio() has
    // to come first: it sets the layout, the list and the tap button used there.
    checkRaceInfoReplays();
    // By value, since the race info may outlive its layer or die with it.
    whileOnStage(this, [this, info = layer->getRaceInfo()] {
        // Looks again before subscribing, so that a change that came while no handler was
        // registered is not missed.
        checkRaceInfoReplays();
        return info->stateChanged.addHandler([this](RaceInfoState) { checkRaceInfoReplays(); });
    });
    return true;
}

void RaceIntroLayer::initStudio()
{
    layout = addFullScreenLayout(this, kLayout);
    participants = findNode<ListView>(layout, "participants");
    tapToContinue = onClick(layout, "tapToContinue", [this] { skipIntro(); });
    onClick(layout, "exitButton", [this] { layer->abortRaceEvent(); });
    for (const char* name : {"distanceModeRoot", "timeTrialModeRoot", "tutorialRoot", "tapToContinue"})
        setShown(layout, name, false);
    spin(findNode(layout, "spinner"), kSpinnerTurn);
    showRaceHeading(layout, race(), race().getGameMode(), race().getCupRacesDone() + 1);

    switch (race().getGameMode()) {
    case GameMode::TutorialRace:
        setShown(layout, "tutorialRoot", true);
        setShown(layout, "raceInfoRoot", false);
        participants->setVisible(false);
        break;
    case GameMode::Distance:
        showDistanceTarget();
        break;
    case GameMode::TimeTrial:
        setText(layout, "personalBest", formatRaceTime(race().personalBest));
        raceMenus().standingsSummary(findNode(layout, "standingsSummary"), race().getLevelDefinition());
        break;
    case GameMode::Challenge:
        initChallenge();
        break;
    default:
        break;
    }
}

// Finds the mission by the id of the world's distance level plus "_mission". If the world, the
// level or the mission is missing, the labels stay as the layout has them and the standings
// summary is not filled in either.
void RaceIntroLayer::showDistanceTarget()
{
    const WorldDefinition* world = WorldManager::getInstance()->getDefinitionByLevelId(race().getLevelId());
    const LevelDefinition* level = world ? world->getDistanceLevel() : nullptr;
    const auto mission =
        level ? MissionManager::getInstance()->getBackgroundMission(level->getId() + "_mission") : nullptr;
    if (!mission)
        return;
    // Asks for the reward of the level after the current one. The first value is shown if
    // positive, otherwise the second, but nothing below zero: (50, 3) shows 50, (0, 3) shows 3 and
    // (0, -1) shows 0.
    const auto [reward, spinReward] = mission->getCompletionRewardForLevel(mission->getLevel() + 1);
    setText(layout, "nextTargetReward", std::to_string(reward > 0 ? reward : std::max(spinReward, 0)));
    setText(layout, "nextTargetDistance", Utils::makeString("%dm", static_cast<int>(mission->getNextLevelTarget())));
    raceMenus().standingsSummary(findNode(layout, "distStandingsSummary"), race().getLevelDefinition());
}

// Acts only while waiting, so that a repeated Ready cannot bring the opponents in twice. In a race
// info state other than Ready the intro simply goes on waiting.
void RaceIntroLayer::checkRaceInfoReplays()
{
    if (state != State::WaitingForGhosts)
        return;
    if (race().getState() == RaceInfoState::Ready) {
        log("ghosts READY, ANIMATING");
        enterAnimatingState();
    } else if (race().getState() == RaceInfoState::Fetching) {
        log("ghosts FETCHING, wait");
    }
}

void RaceIntroLayer::enterAnimatingState()
{
    state = State::Animating;
    const GameMode mode = race().getGameMode();
    // Stays hidden for a challenge, which makes skipIntro() return at once; there the countdown is
    // started from the buttons of the challenge screen.
    tapToContinue->setVisible(mode != GameMode::Challenge);
    setShown(layout, "waitingRoot", false);
    setShown(layout, "distanceModeRoot", mode == GameMode::Distance);
    setShown(layout, "timeTrialModeRoot", mode == GameMode::TimeTrial);

    if (mode == GameMode::TutorialRace) {
        spawnTutorialParticipants();
    } else if (mode == GameMode::Distance || mode == GameMode::TimeTrial || mode == GameMode::Challenge) {
        spawnAllGhosts();
    } else {
        spawnAllParticipants();
        playSound("race-intro-show-opponents");
    }
}

void RaceIntroLayer::becomeReady()
{
    log("READY_TO_RACE");
    // A timer from an earlier spawnParticipant() may still be pending when a tap brought in the
    // last row; it would call that method again after the intro is done.
    unschedule("participant_spawner");
    state = State::Ready;
}

// Adds no rows to the list and sets no timer, so the state can be set directly, without
// becomeReady().
void RaceIntroLayer::spawnAllGhosts()
{
    for (int i = 0; i < std::ssize(race().getGhosts()); ++i)
        layer->showGhost(i);
    state = State::Ready;
}

// Needs ghostRows to be below the number of ghosts. The count goes up as the row is made, so ghost
// 0 gets position 1; the player's own row has position 0.
void RaceIntroLayer::addNextGhostRow()
{
    const Replay& ghost = *race().getGhosts()[ghostRows];
    layer->showGhost(ghostRows);
    participants->addItem(createParticipant(ghost, ++ghostRows));
}

void RaceIntroLayer::spawnTutorialParticipants()
{
    while (ghostRows < std::ssize(race().getGhosts()))
        addNextGhostRow();
    becomeReady();
}

// With a cup, the whole table is built here and the intro is ready on return; without one, the
// first row is added and the timer brings the rest. Ghosts are handed out to opponents by running
// count, not by id, and an opponent gets a row only while there are ghosts left: with two ghosts,
// a third opponent is left out.
void RaceIntroLayer::spawnAllParticipants()
{
    const std::shared_ptr<RaceEventStatus>& cup = race().getRaceEventStatus();
    if (!cup)
        return spawnParticipant();

    std::vector<CupRow> rows;
    for (const TournamentParticipant& participant : cup->participants()) {
        if (participant.playerid() == PlayerInfo::instance->getPlayerId()) {
            rows.push_back({&participant, true});
        } else if (ghostRows < std::ssize(race().getGhosts())) {
            layer->showGhost(ghostRows++);
            rows.push_back({&participant, false});
        }
    }
    // Most points first. Being stable, the sort leaves drivers with equal points in the order in
    // which the cup lists them, and positions are then numbered from 1 without shared places.
    std::ranges::stable_sort(rows, PointsSort);
    for (int position = 0; const auto& [standing, isPlayer] : rows)
        participants->addItem(isPlayer ? createPlayerRow(*standing, ++position)
                                       : createParticipant(*standing, ++position));
    becomeReady();
}

// Adds at most one row per call, the player's first, then schedules itself until the ghosts run
// out. With two ghosts, the first call adds the player, the second ghost 0, and the third adds
// ghost 1 and becomes ready. With no ghosts the first call already does.
void RaceIntroLayer::spawnParticipant()
{
    if (participants->getItems().empty())
        participants->addItem(createPlayerRow());
    else if (ghostRows < std::ssize(race().getGhosts()))
        addNextGhostRow();

    if (ghostRows >= std::ssize(race().getGhosts()))
        becomeReady();
    else
        scheduleOnce("participant_spawner", kSpawnInterval, [this] { spawnParticipant(); });
}

void RaceIntroLayer::skipAnimations()
{
    if (state == State::Animating)
        spawnParticipant();
}

void RaceIntroLayer::skipIntro()
{
    // The button's visibility is the guard: it is hidden on the first tap, so a second one cannot
    // start another countdown.
    if (!tapToContinue->isVisible())
        return;
    tapToContinue->setVisible(false);

    if (state != State::Ready) {
        // Ends because each call adds a row until none is left, and then becomeReady() changes the
        // state and removes the timer that the calls have set. The delay below leaves the
        // completed list on view for a moment.
        while (state == State::Animating)
            spawnParticipant();
        scheduleOnce("skip_delay", kSkipDelay, [this] { enterCountdownState(); });
    } else if (race().getGameMode() == GameMode::TutorialRace) {
        setShown(layout, "tutorialTip", true)->runAction(act::fadeOut(kTipFadeTime));
        playTimeline(layout, kLayout, "tutorial");
        scheduleOnce("skip_delay", kTutorialDelay, [this] { enterCountdownState(); });
    } else {
        enterCountdownState();
    }
}

// Also reached from the challenge screen, so it hides the panels of all modes instead of asking
// which one was shown.
void RaceIntroLayer::enterCountdownState()
{
    setShown(layer->getGameUiLayer(), "pauseButton", true);
    for (const char* name : {"participants", "background", "tapToContinue", "raceInfoRoot", "distanceModeRoot",
                             "timeTrialModeRoot", "cupRoot", "tutorialRoot"})
        setShown(layout, name, false);
    layer->startCountdown();
}
