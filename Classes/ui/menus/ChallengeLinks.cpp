/*
 * Turns an arriving challenge link into a race, or sends the player somewhere sensible when that
 * fails. A usable challenge is stored as the current race, the scene stack is brought down to the
 * main menu, and the game scene is pushed on top. If the link is missed or makes no race, new
 * players get the tutorial race and others the main menu.
 */
#include "ui/menus/ChallengeLinks.h"

#include "content/GameData.h"
#include "content/levels/LevelManager.h"
#include "core/scenes/TransitionManager.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/ShareManager.h"
#include "progress/PlayerInfo.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "ui/menus/MainMenuSelectLevel.h"

#include <utility>

using namespace engine;

namespace {

bool isWelcomeDone()
{
    return settings().getBool("welcomeNewPlayerDone");
}

bool hasScenesAboveRoot()
{
    return TransitionManager::getInstance()->getStackSize() > 1;
}

bool isInMainMenu()
{
    return TransitionManager::getInstance()->getRunningSceneName() == "main_menu";
}

void replaceWithMainMenu(TransitionType type)
{
    TransitionManager::getInstance()->replaceScene(MainMenuSelectLevel::create, type);
}

// Leaves the main menu as the scene under the race, so that popping the race leads there. A stack
// of 3 is popped to 1, and the push that follows makes it 2.
void putMainMenuBelowChallenge()
{
    if (!isWelcomeDone()) {
        log("Challenge request OK: Skip tutorial, go to challenge");
        replaceWithMainMenu(TransitionType::None);
    } else if (hasScenesAboveRoot()) {
        log("Challenge request OK: Pop to main and go to challenge");
        TransitionManager::getInstance()->popToStackLevel(1, TransitionType::Scene);
    } else if (!isInMainMenu()) {
        log("Challenge request OK: Replace asset loader with challenge");
        replaceWithMainMenu(TransitionType::None);
    } else {
        log("Challenge request OK: Already in main, just go to challenge");
    }
}

// False when the challenge makes no race.
bool startChallenge(const std::shared_ptr<Challenge>& challenge)
{
    // The race is made before any scene or player data changes, so a failure leaves everything as
    // it was for the fallback.
    std::shared_ptr<RaceInfo> race = challenge->has_challengeid() ? RaceInfo::createChallengeRace(challenge) : nullptr;
    if (!race)
        return false;
    const Replay& run = challenge->challengerreplay();
    log("Challenge %s by %s in level %s received.", challenge->challengeid().c_str(), run.playername().c_str(),
        run.levelid().c_str());
    PlayerInfo::instance->addRecentChallenge(challenge->challengeid());
    // Set before the push, because GameScene::create is handed over without a race.
    PlayerInfo::instance->currentRace = std::move(race);
    putMainMenuBelowChallenge();
    TransitionManager::getInstance()->pushScene(GameScene::create, TransitionType::Flag);
    return true;
}

void launchTutorialRace()
{
    log("Challenge request failed: Launch tutorial race");
    LevelDefinition* level =
        LevelManager::getInstance()->getLevelDefinitionByFilename(GameData::getInstance()->firstStartLevel);
    // Without the start level there is no race to run, so the new player lands in the main menu.
    if (!level)
        return replaceWithMainMenu(TransitionType::Flag);
    const std::shared_ptr<RaceInfo> race = RaceInfo::createTutorialRace(level);
    // Copied, not moved, as the local pointer is still needed to fetch the ghosts.
    PlayerInfo::instance->currentRace = race;
    race->fetchTutorialRaceGhosts(level->starCriteria);
    TransitionManager::getInstance()->replaceScene(GameScene::create, TransitionType::Flag);
}

void returnToMainMenu()
{
    log("Challenge request failed: Go to main menu");
    // A player who is already in the main menu stays there without a transition.
    if (hasScenesAboveRoot())
        TransitionManager::getInstance()->popToStackLevel(1, TransitionType::Scene);
    else if (!isInMainMenu())
        replaceWithMainMenu(TransitionType::Flag);
}

void goOnWithoutChallenge()
{
    if (isWelcomeDone())
        returnToMainMenu();
    else
        launchTutorialRace();
}

} // namespace

void answerChallengeLinks()
{
    static bool answered = false;
    // The first call sets the flag and subscribes; later calls return here. A second set of
    // handlers would start each challenge twice.
    if (std::exchange(answered, true))
        return;
    ShareManager& links = *ShareManager::getInstance();
    links.challengeArrived.addHandler([](const std::shared_ptr<Challenge>& challenge) {
        if (!startChallenge(challenge))
            goOnWithoutChallenge();
    });
    links.challengeMissed.addHandler(goOnWithoutChallenge);
}
