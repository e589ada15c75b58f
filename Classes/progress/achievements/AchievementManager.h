#pragma once

#include "content/RecordList.h"
#include "progress/achievements/AchievementTypes.h"

#include <nlohmann/json_fwd.hpp>

struct AchievementDefinition {
    explicit AchievementDefinition(const nlohmann::json& json);

    std::string getLocalizedName() const;
    std::string getLocalizedDescription() const;

    AchievementId id{};
    AchievementType type = AchievementType::None;
    std::string name;        // localisation key
    std::string description; // localisation key; a "%d" stands for the goal
    std::string icon;
    int steps = 0; // the goal
    bool secret = false;
};

// The catalogue of "json/achievements.json". The progress is the career's.
class AchievementManager {
public:
    static AchievementManager* getInstance();

    const RecordList<AchievementDefinition>& getDefinitions() const { return definitions; }
    AchievementDefinition* getAchievement(AchievementId id) const;
    std::vector<AchievementDefinition*> getAchievementsOfType(AchievementType type) const;

private:
    AchievementManager();

    RecordList<AchievementDefinition> definitions;
};
