#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "progress/achievements/AchievementsPopup.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"

using namespace engine;

void addSystemScreens(Screens& screens)
{
    screens["main-menu"] = [](GameSession&) {};
    screens["achievements"] = [](GameSession&) {
        // One unlocked, one on its way and the rest untouched, so that all three looks are seen.
        PlayerInfo::instance->unlockAchievement(AchievementId{0});
        PlayerInfo::instance->addAchievementSteps(AchievementId{1}, 4);
        makeAndInit<AchievementsPopup>()->show(100);
    };
}
