/*
 * Adds the shared bar at init and switches the music only once the scene's entry transition has
 * finished.
 */
#include "ui/menus/MainMenu.h"

#include "core/audio/AudioManager.h"
#include "ui/menus/MenuOverlay.h"

bool MainMenu::init()
{
    overlay = MenuOverlay::create();
    addChild(overlay);
    return overlay != nullptr;
}

void MainMenu::onEnterTransitionFinished()
{
    Scene::onEnterTransitionFinished();
    AudioManager::getInstance()->setMusicTrack(getMusicTrack());
}
