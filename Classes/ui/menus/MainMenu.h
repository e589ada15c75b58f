#pragma once

// The menus: everything that a player sees between races, apart from the competition screens.
//
//   MainMenuSelectLevel  the main menu, whose pages are worlds/, the cups and shop/
//   garage/, customize/  choosing, buying, upgrading and dressing a vehicle
//   MenuOverlay          the bar across the top of them all
//
// The other folders hold popups. Each screen loads a layout of assets/layouts/menus/ and finds its nodes by name.

#include "engine/scene/Scene.h"

class MenuOverlay;

// The base of every menu scene: it carries the top bar and plays the menu music.
class MainMenu : public engine::Scene {
public:
    // Call it after adding the layout, so that the bar lies above that.
    bool init();
    virtual const char* getMusicTrack() const { return "bgm_garage"; }

    void onEnterTransitionFinished() override;

protected:
    MenuOverlay* overlay = nullptr;
};
