/*
 * Presents another player's recorded run as a challenge, with the vehicle, the track and the wins
 * and losses so far. All of it is filled in once by initStudio, which fails before touching the
 * layout if the level or vehicle is unknown. A tap makes a race from the challenge and pushes the
 * game scene, while a dismissal is only announced through dismissRequested, so whoever listens has
 * to remove the item.
 */
#include "ui/competition/challenges/ChallengeGridItem.h"

#include "content/levels/LevelDefinition.h"
#include "content/levels/LevelManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/scenes/TransitionManager.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/popups/GenericPopup.h"

using namespace engine;

namespace {

constexpr float kRatingPerPValue = 10;

} // namespace

bool ChallengeGridItem::init(std::shared_ptr<Challenge> shown, MainMenuSelectLevel*, bool dismissable)
{
    challenge = std::move(shown);
    return initStudio("ChallengeGridItem.csb", dismissable);
}

bool ChallengeGridItem::initStudio(const std::string& file, bool dismissable)
{
    const Replay& run = challenge->challengerreplay();
    const LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(run.levelid());
    if (!level) {
        log("Level %s missing, cannot create challenge!", run.levelid().c_str());
        return false;
    }
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(run.vehicle());
    if (!vehicle) {
        log("Vehicle %s missing, cannot create challenge!", run.vehicle().c_str());
        return false;
    }
    if (!addSizedLayout(this, file)) {
        return false;
    }
    // Cut to a whole number before it is added: a pvalue of 12.37 gives 123, so a vehicle with a
    // base of 1000 shows 1123.
    const double upgradeRating = std::trunc(run.pvalue() * kRatingPerPValue);
    setText(this, "challengerName", run.playername());
    setText(this, "levelName", level->getLocalizedTitle());
    setPicture(this, "vehicleIcon", vehicle->vehicleIcon);
    setText(this, "challengeCC",
            Utils::makeString(localized("%dcc").c_str(), saturateToInt(vehicle->baseCCvalue + upgradeRating)));
    setPicture(this, "flag", flagFrame(run.flag()));
    setText(this, "totalWins", std::to_string(challenge->totalwins()));
    setText(this, "totalLosses", std::to_string(challenge->totallosses()));
    setShown(this, "youWon", hasPlayerWon(*level));

    letTouchesThrough(onClick(this, "challengeButton", [this] { startChallenge(); }));
    // The handler is attached in either case, and hiding the button is what keeps it from being
    // used.
    onClick(this, "dismissButton", [this] { askToDismiss(); })->setVisible(dismissable);
    return true;
}

// The player can't win without a best run, nor against a run of their own. A tie counts as a win:
// 500 m against 500 m, or equal times.
bool ChallengeGridItem::hasPlayerWon(const LevelDefinition& level) const
{
    const Replay& run = challenge->challengerreplay();
    if (!challenge->has_yourbest() || run.playerid() == PlayerInfo::instance->getPlayerId()) {
        return false;
    }
    if (level.levelType == LevelType::Distance) {
        return challenge->yourbest().distance() >= run.distance();
    }
    // Any best run beats a challenger who didn't finish. The times are compared only when the
    // challenger did.
    return run.finishingstatus() != static_cast<int>(FinishingStatus::Finished) ||
           challenge->yourbest().time() <= run.time();
}

void ChallengeGridItem::startChallenge() const
{
    // When no race can be made, the player stays on the page and currentRace is left alone.
    if (RaceInfo::Owned race = RaceInfo::createChallengeRace(challenge)) {
        // GameScene::create is passed on without a race, so the race is put in place before the
        // scene is pushed.
        PlayerInfo::instance->currentRace = std::move(race);
        TransitionManager::getInstance()->pushScene(GameScene::create, TransitionType::Flag);
    }
}

void ChallengeGridItem::askToDismiss()
{
    // The popup belongs to the scene and not to this item, so it may still be open when the item
    // is gone. The callback uses this and is therefore wrapped in guarded.
    const auto onYes = guarded([this] { dismissRequested(this); });
    addToSceneOf(this, GenericPopup::createYesNo(localized("DISMISS CHALLENGE?"), localized("ARE YOU SURE?"), onYes));
}
