#pragma once

#include "progress/missions/MissionCriteria.h"

namespace engine {
class Node;
}

// A goal with levels. It goes up a level when all of its criteria have.
class Mission {
public:
    // Null starts afresh.
    Mission(const MissionDefinition* source, std::shared_ptr<MissionStatus> savedStatus);

    // In the background, criteria on the career's statistics listen to it.
    void toBackground();
    void killFromBackground();
    void activate(MissionRace* race);
    void deactivate();
    void criteriaCompleted(MissionCriteria* criterion);

    // With a daily template's world and vehicle filled in.
    const std::string& getId() const { return id; }
    const std::string& getName() const { return name; }
    // The same in the player's language, with the world's and vehicle's names in it too.
    std::string getLocalizedName() const;
    const MissionDefinition* getDefinition() const { return definition; }
    // It has gone up a level since this object was made.
    bool isCompleted() const { return completed; }
    int getLevel() const { return level; }
    const std::shared_ptr<MissionStatus>& getProgress() const { return status; }

    float getLevelTarget(int forLevel) const;
    float getNextLevelTarget() const { return getLevelTarget(level); }
    std::string getNextTargetString(int forLevel) const;
    // Coins and the second reward.
    std::pair<int, int> getCompletionRewardForLevel(int forLevel) const;
    std::pair<int, int> getCompletionReward() const;

    // A row that shows its progress towards that level.
    engine::Node* getStatusUI(int forLevel, bool showReward) const;
    engine::Node* getStatusUI() const { return getStatusUI(level + 1, true); }

private:
    void fillTemplate(const MissionCriteria& first);

    bool completed = false;
    std::vector<std::unique_ptr<MissionCriteria>> criteria;
    const MissionDefinition* definition;
    std::string worldId;
    std::string vehicleId;
    std::string id;
    std::string name;
    // The number put into a daily template's name, empty when none was filled in.
    std::string nameAmount;
    int level = 0;
    std::shared_ptr<MissionStatus> status;
};
