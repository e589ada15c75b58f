/*
 * Runs one tournament on screen, from joining to the final result. init builds the layout and
 * joins if the status has no session yet; onEnter subscribes to status updates and asks for a
 * fresh one. The answers arrive in updateStatus, which stores the status, redraws the standings,
 * selects a race again and starts the clock. When the clock passes the end, tick marks the
 * tournament finished and requests one more status, and its arrival brings up the final results.
 */
#include "ui/competition/tournaments/TournamentScene.h"

#include "content/levels/LevelDefinition.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "race/RaceInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MenuOverlay.h"
#include "ui/menus/garage/GarageScene.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kTickSeconds = 1;
constexpr float kRaisedLeaderboardY = 500;
constexpr float kLeaderboardSlideSeconds = 0.1f;

} // namespace

bool TournamentScene::init(std::shared_ptr<TournamentStatus> initialStatus)
{
    status = std::move(initialStatus);
    definition = TournamentManager::getInstance()->getDefinition(status->tournamentid());
    root = definition ? addFullScreenLayout(this, "tournament_screen.csb") : nullptr;
    MenuOverlay* topBar = root ? MenuOverlay::create() : nullptr;
    // topBar is null if the definition, the layout or the bar itself is missing, so this one test
    // covers the whole chain. Code after it can rely on definition and root.
    if (!topBar) {
        return false;
    }
    addChild(topBar);
    addRacePopup();
    setShown(root, "infoPanel", false);
    setShown(root, "FinalResultsRoot", false);
    setText(root, "tournamentTitle", definition->name);
    updateRaces();
    wireButtons();

    // When the connection watcher calls back, a scene with a session refreshes it and one without
    // a session sends its join again.
    watchConnection(this, [this] { status->has_sessionid() ? doRefresh(status->sessionid()) : joinTournament(); });
    if (!status->has_sessionid()) {
        joinTournament();
    }
    return true;
}

void TournamentScene::addRacePopup()
{
    racePopup = addFullScreenLayout(this, "TournamentRacePopup.csb");
    if (racePopup) {
        racePopup->setVisible(false);
        findNode<Widget>(racePopup, "closer")->setOnTouch([this](Widget::TouchPhase, const Touch&) {
            racePopup->setVisible(false);
            selectedLevel = nullptr;
        });
    }
}

void TournamentScene::wireButtons()
{
    onClick(root, "backButton", [this] {
        // endTournament is called just for a finished tournament; leaving a running one keeps it
        // open for a later visit.
        if (finished) {
            TournamentManager::getInstance()->endTournament(definition->id);
        }
        TransitionManager::getInstance()->popScene(TransitionType::Scene);
    });
    onClick(root, "refreshButton", [this] {
        if (!refreshing) {
            doRefresh(status->sessionid());
        }
    });
    onClick(root, "nextButton", [this] { startSelectedRace(); });
    onClick(root, "showHideInfo", [this] { toggleLeaderboard(); });
}

void TournamentScene::onEnter()
{
    Scene::onEnter();
    // Subscribed at most once, and released in onExit. Updates sent in between are not heard,
    // which is why entering also asks for a refresh.
    if (!statusHandler) {
        statusHandler = TournamentManager::getInstance()->onStatusUpdated.addHandler(
            [this](const TournamentManager::Status& received) { updateStatus(received); });
    }
    setShown(root, "contentsRoot", false);
    setShown(root, "nextButton", false);
    spinner = replaceSpinner(spinner, findNode(root, "board"));
    // The answer to joining may have come before the scene was on stage to hear it.
    if (const auto known = TournamentManager::getInstance()->getTournamentStatus(definition->id);
        known && !status->has_sessionid()) {
        status = known;
    }
    // Without a session there is nothing to refresh yet, and the spinner stays until the answer to
    // joining reaches updateStatus.
    if (status->has_sessionid()) {
        log("CONTINUE, refresh");
        doRefresh(status->sessionid());
    }
}

void TournamentScene::onExit()
{
    // The member is nulled along with the disposal, so the next onEnter sees that it must
    // subscribe again.
    if (KRDisposable* handler = std::exchange(statusHandler, nullptr)) {
        handler->dispose();
    }
    Scene::onExit();
}

void TournamentScene::joinTournament()
{
    log("JOINING NEW TOURNAMENT");
    const VehicleDefinition* vehicle = PlayerInfo::instance->getSelectedVehicle();
    const std::string vehicleId = vehicle ? vehicle->id : "";
    // Starts from the player's own value for the vehicle. If the tournament lists that vehicle,
    // the limit's maxLevel takes its place: 900 with a maxLevel of 700 sends 700.
    int strength = PlayerInfo::instance->getVehicleMaxPValue(vehicleId);
    for (const VehicleLimit& limit : definition->allowedVehicles) {
        if (limit.vehicleId == vehicleId) {
            strength = limit.maxLevel;
        }
    }
    TournamentManager::getInstance()->joinTournament(definition->id, static_cast<float>(strength));
}

void TournamentScene::doRefresh(const std::string& sessionId)
{
    // The button is disabled until updateStatus accepts a status for this tournament; a broken or
    // foreign one returns early and leaves it disabled.
    setRefreshing(true);
    TournamentManager::getInstance()->refreshTournament(sessionId);
}

void TournamentScene::setRefreshing(bool value)
{
    refreshing = value;
    findNode<Widget>(root, "refreshButton")->setEnabled(!refreshing);
}

void TournamentScene::updateStatus(const std::shared_ptr<TournamentStatus>& received)
{
    if (!received || !received->has_sessionid()) {
        log("updateStatus with broken status");
        return;
    }
    if (received->tournamentid() != definition->id) {
        return;
    }
    // Stored before the redraws below, since they all read the member and not the argument.
    status = received;
    if (Node* waiting = std::exchange(spinner, nullptr)) {
        waiting->removeFromParent();
    }
    setShown(root, "contentsRoot", true);
    setRefreshing(false);
    updateTotalStandings();
    // Rebuilds the race items and raceStandings, and hides each item's selection mark. Selecting
    // the race again below needs the new standings and brings the mark back.
    updateRaces();
    if (finished) {
        showTournamentFinalStandings();
    }
    // selectedRace is -1 before the first status, which selects race 0; later statuses keep the
    // player's choice.
    raceSelectedEvent(std::max(selectedRace, 0));
    schedule("tick", {kTickSeconds}, [this](float dt) { tick(dt); });
    // Sets the remaining time at once rather than a second later, and notices straight away if the
    // tournament is already over.
    tick(0);
}

void TournamentScene::tick(float)
{
    if (!status->has_sessionid()) {
        return;
    }
    const long remaining = status->endtimestamp() - Utils::getTimeStampNow();
    // The end second itself still counts as running: with an end of 1000, a clock of 1000 leaves 0
    // and 1001 leaves -1. finished is set before the request, so the later ticks don't send it
    // again.
    if (!finished && remaining < 0) {
        log("CHECK RESULTS");
        finished = true;
        // Called for the new value of finished, which hides the race items.
        updateRaces();
        TournamentManager::getInstance()->refreshTournament(status->sessionid());
    }
    setText(root, "remaining", finished ? "FINISHED" : Utils::formatToMinSec(static_cast<float>(remaining)));
}

int TournamentScene::getRaceCount() const
{
    // raceItems and raceStandings have kMaxRaces slots, so a definition with 6 races is cut to 4
    // and indexes stay within the arrays.
    return std::min(definition->raceCount, kMaxRaces);
}

void TournamentScene::raceSelectedEvent(int race)
{
    if (race < 0 || race >= getRaceCount()) {
        return;
    }
    // The old race loses its highlight before selectedRace is overwritten, as its index is lost
    // afterwards.
    if (selectedRace >= 0) {
        highlightRace(selectedRace, false);
    }
    selectedRace = race;
    selectedLevel = definition->getRace(race, status->endtimestamp());
    highlightRace(race, true);
    const bool hasAttempts = TournamentManager::getInstance()->getRemainingAttempts(definition->id, race) > 0;
    setShown(root, "nextButton", selectedLevel && hasAttempts && !finished);
    updateSingleRaceStandings(race);
    // Reads selectedRace, selectedLevel and the race's standings, so all of them must be set by
    // now.
    updateInfoBar();
}

void TournamentScene::startSelectedRace()
{
    // tick can finish the tournament while the next button is still shown, so finished is tested
    // here as well.
    if (!selectedLevel || finished) {
        return;
    }
    // The garage is pushed without arguments; the race, with its session and index, is left in
    // PlayerInfo beforehand.
    PlayerInfo::instance->currentRace =
        RaceInfo::createTournament(selectedLevel->id, status->sessionid(), selectedLevel, selectedRace);
    TransitionManager::getInstance()->pushScene(GarageScene::create, TransitionType::Scene);
}

void TournamentScene::toggleLeaderboard()
{
    leaderboardRaised = !leaderboardRaised;
    Node* panel = findNode(root, "leaderboard");
    panel->runAction(
        act::moveTo(kLeaderboardSlideSeconds, {panel->getPositionX(), leaderboardRaised ? kRaisedLeaderboardY : 0}));
}
