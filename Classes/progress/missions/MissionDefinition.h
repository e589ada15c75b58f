/*
 * Plain data for missions, filled from JSON and then read by Mission and MissionCriteria. Those
 * keep a pointer and references into it, so a definition must stay in place for as long as a
 * mission uses it.
 */
#pragma once

#include "content/values/ValueSequence.h"

#include <string>
#include <vector>

enum class CriteriaType { Time, Distance, PlayerInfo };
CriteriaType getCriteriaType(const std::string& text);
const std::string& enumToString(CriteriaType type);

// For a career statistic, SingleRun measures from the start of a race and MissionTime from the
// start of the mission.
enum class CumulationType { SingleRun, MissionTime, AllTime };
CumulationType getCumulationType(const std::string& text);
const std::string& enumToString(CumulationType type);

struct MissionCriteriaDefinition {
    explicit MissionCriteriaDefinition(const nlohmann::json& json);

    CriteriaType type = CriteriaType::Time;
    CumulationType cumulationType = CumulationType::SingleRun;
    // Chooses between >= and <= when a value is held against a target.
    bool biggerIsBetter = true;
    bool randomWorld = false;
    bool randomVehicle = false;
    ValueSequence<float> targets; // by level
    // Empty means any.
    std::vector<std::string> allowedLevelIds;
    std::vector<std::string> allowedWorldIds;
    std::vector<std::string> allowedVehicleIds;
    std::string parameter; // the statistic that a PlayerInfo criterion watches
};

struct MissionDefinition {
    explicit MissionDefinition(const nlohmann::json& json);

    // For a daily template these two are formats.
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    int maxLevels = 1;
    ValueSequence<int> rewards; // coins, by level - 1
    ValueSequence<int> spinRewards;
    std::vector<MissionCriteriaDefinition> criterias;
    // When false, a Mission object goes up one level at most.
    bool allowMultipleLevelCompletes = true;
};
