#include "progress/UnlockablesManager.h"

#include "core/json/JsonParser.h"
#include "progress/missions/MissionManager.h"

UnlockCriteria::UnlockCriteria(const nlohmann::json& json)
{
    const JsonParser parser("UnlockCriteria", json);
    parser.get("missionId", missionId);
    parser.get("requiredLevel", requiredLevel);
}

UnlockRequirements::UnlockRequirements(const nlohmann::json& json)
{
    JsonParser("UnlockRequirements", json).get("criterias", criterias);
}

UnlockablesManager* UnlockablesManager::getInstance()
{
    static UnlockablesManager instance;
    return &instance;
}

const UnlockRequirements* UnlockablesManager::getUnlockRequirements(const std::string& id) const
{
    const auto entry = requirements.find(id);
    return entry == requirements.end() ? nullptr : &entry->second;
}

UnlockablesManager::LockState UnlockablesManager::getLockState(const std::string& id) const
{
    const UnlockRequirements* needed = getUnlockRequirements(id);
    const auto isUnmet = [](const UnlockCriteria& criterion) {
        return MissionManager::getInstance()->getCompletionLevel(criterion.missionId) < criterion.requiredLevel;
    };
    return needed && std::ranges::any_of(needed->criterias, isUnmet) ? LockState::Locked : LockState::Unlocked;
}
