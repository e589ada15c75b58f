// A link that opens the game, as the desktop host hands it over, followed for a second of play. The game then goes back
// to its main menu for the next input.

#include "core/scenes/TransitionManager.h"
#include "platform/desktop/DesktopHost.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tools/drive/NodeQuery.h"
#include "ui/menus/MainMenuSelectLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameSession& game = fuzzGame();
    DesktopHost::openAppLink(std::string(reinterpret_cast<const char*>(data), size));
    game.runFor(1);
    if (settledSceneName() != "main_menu" || TransitionManager::getInstance()->getStackSize() > 1) {
        TransitionManager::getInstance()->replaceScene(MainMenuSelectLevel::create, TransitionType::None);
        game.runUntilScene("main_menu");
    }
    return 0;
}
