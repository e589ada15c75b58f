/*
 * Collects the screens of all groups in one map, built on first use and then kept, and opens a
 * screen by its name.
 */
#include "tools/drive/screens/Screens.h"

#include "core/scenes/TransitionManager.h"
#include "tools/drive/GameSession.h"
#include "ui/menus/MainMenuSelectLevel.h"

const Screens& allScreens()
{
    static const Screens all = [] {
        Screens screens;
        for (const auto add :
             {addSystemScreens, addRaceScreens, addMenuScreens, addPopupScreens, addCompetitionScreens})
            add(screens);
        return screens;
    }();
    return all;
}

void openScreen(GameSession& game, const std::string& name)
{
    const auto screen = allScreens().find(name);
    if (screen == allScreens().end())
        throw std::runtime_error("unknown screen '" + name + "'");
    // Reached only with a known name, so an unknown one leaves the game untouched. With scenes on
    // the stack, the root is replaced as well.
    if (TransitionManager& transitions = *TransitionManager::getInstance(); transitions.getStackSize() > 0) {
        transitions.popToRootScene(false, TransitionType::None);
        transitions.replaceScene(MainMenuSelectLevel::create, TransitionType::None);
    }
    game.skipToMainMenu();
    screen->second(game);
    game.runFor(1);
}
