/*
 * Reads unlock requirements, each a list of missions with the level required in them, and looks
 * them up by the id they were registered under.
 */
#include "content/levels/UnlockablesManager.h"

#include "core/json/JsonParser.h"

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
    // Null means nothing is registered for the id; otherwise the pointer leads into the manager's
    // own entry, not to a copy.
    return entry == requirements.end() ? nullptr : &entry->second;
}
