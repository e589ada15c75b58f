/*
 * Lists the missions that an item's unlock criteria name, each drawn against the level that the
 * criterion requires.
 */
#include "ui/menus/popups/ItemLockedPopup.h"

#include "content/levels/UnlockablesManager.h"
#include "progress/missions/Mission.h"
#include "progress/missions/MissionManager.h"

bool ItemLockedPopup::init(const UnlockRequirements* requirements)
{
    if (!requirements || !initMissionList())
        return false;
    onClick(layout, "closer", [this] { layout->removeFromParent(); });
    for (const UnlockCriteria& criterion : requirements->criterias) {
        // A criterion whose mission can't be found gets no row, and the others still show.
        if (const auto mission = MissionManager::getInstance()->getMission(criterion.missionId))
            addRow(mission->getStatusUI(criterion.requiredLevel, false));
    }
    return true;
}
