#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

struct UnlockCriteria {
    explicit UnlockCriteria(const nlohmann::json& json);

    std::string missionId;
    int requiredLevel = 0;
};

struct UnlockRequirements {
    UnlockRequirements() = default;
    explicit UnlockRequirements(const nlohmann::json& json);

    std::vector<UnlockCriteria> criterias;
};

// Which levels and tournaments are locked behind missions. Their definitions register here as they are read;
// getLockState, which asks the missions, is defined beside them (progress/UnlockablesManager.cpp).
class UnlockablesManager {
public:
    enum class LockState { Locked, Unlocked };

    static UnlockablesManager* getInstance();

    void registerUnlockable(const std::string& id, UnlockRequirements value) { requirements[id] = std::move(value); }
    // Null when it has none.
    const UnlockRequirements* getUnlockRequirements(const std::string& id) const;
    LockState getLockState(const std::string& id) const;

private:
    std::map<std::string, UnlockRequirements> requirements;
};
