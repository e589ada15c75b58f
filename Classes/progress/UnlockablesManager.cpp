/*
 * Decides whether an item is locked by comparing mission completion levels with the requirements
 * registered under its id: one unmet criterion locks it, and an id without requirements is
 * unlocked.
 */
#include "content/levels/UnlockablesManager.h"
#include "progress/missions/MissionManager.h"

#include <algorithm>

// Defined beside the missions that it reads.
UnlockablesManager::LockState UnlockablesManager::getLockState(const std::string& id) const
{
    const UnlockRequirements* needed = getUnlockRequirements(id);
    const auto isUnmet = [](const UnlockCriteria& criterion) {
        return MissionManager::getInstance()->getCompletionLevel(criterion.missionId) < criterion.requiredLevel;
    };
    return needed && std::ranges::any_of(needed->criterias, isUnmet) ? LockState::Locked : LockState::Unlocked;
}
