/*
 * Connects the events of the sync manager to the screens that answer them. answerSyncEvents
 * registers one handler for each event, and the handlers keep no state between them. Only the
 * choice between careers sends an answer back, through resolveConflict.
 */
#include "ui/menus/account/SyncScreens.h"

#include "core/scenes/TransitionManager.h"
#include "engine/scene/SceneStack.h"
#include "online/SyncManager.h"
#include "race/GameScene.h"
#include "race/GameUiLayer.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/account/CloudStatusConflictPopup.h"
#include "ui/menus/profile/PlayerProfileScreen.h"

#include <utility>

using namespace engine;

namespace {

constexpr int kProfileZOrder = 15;

// The cast gives null when the running scene is not a race, and then nothing happens. A pause menu
// that is already open is left alone.
void pauseRunningRace()
{
    const auto* race = dynamic_cast<GameScene*>(scenes().getRunningScene());
    if (race && !race->getGameUiLayer()->isPauseMenuOpen())
        race->getGameUiLayer()->showPauseMenu();
}

void goToMainMenu()
{
    TransitionManager::getInstance()->replaceScene(MainMenuSelectLevel::create, TransitionType::Flag);
}

void welcomeBack()
{
    if (PlayerProfileScreen* profile = PlayerProfileScreen::create(true)) {
        profile->setOnExit([profile] {
            // It also exits when its scene does, and then the next scene has been chosen already.
            if (profile->getParent()->isRunning())
                goToMainMenu();
        });
        profile->show(kProfileZOrder);
    }
}

void askWhichCareer(const std::shared_ptr<GameStatus>& local, const std::shared_ptr<GameStatus>& cloud)
{
    const auto onResponse = [](CloudStatusConflictPopup::CloudConflictResolveResponse response) {
        // The cast carries over only the number, so both enums must give the same value to the
        // same choice. Reordering one of them alone would resolve conflicts the wrong way.
        SyncManager::getInstance()->resolveConflict(static_cast<SyncManager::ConflictChoice>(response));
    };
    if (auto* popup = CloudStatusConflictPopup::create(local, cloud, onResponse))
        popup->show(popup->getLocalZOrder());
}

} // namespace

void answerSyncEvents()
{
    static bool answered = false;
    // exchange returns the old value: false on the first call, which goes on to register, and true
    // afterwards. Registering twice would run each handler twice per event.
    if (std::exchange(answered, true))
        return;
    SyncManager& sync = *SyncManager::getInstance();
    sync.raceInterrupted.addHandler(pauseRunningRace);
    sync.careerReplaced.addHandler(goToMainMenu);
    sync.welcomedBack.addHandler(welcomeBack);
    sync.conflictFound.addHandler(askWhichCareer);
}
