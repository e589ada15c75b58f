#include "engine/scene/SceneStack.h"
#include "platform/desktop/SimulationPopup.h"
#include "progress/achievements/AchievementsPopup.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

using namespace engine;

void addSystemScreens(Screens& screens)
{
    screens["main-menu"] = [](GameSession&) {};
    screens["achievements"] = [](GameSession&) { makeAndInit<AchievementsPopup>()->show(100); };
}
