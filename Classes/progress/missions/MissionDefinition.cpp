/*
 * Builds mission definitions from JSON and converts their enums to and from text.
 * MissionDefinition reads its own keys and, through "criterias", a MissionCriteriaDefinition for
 * each entry. Keys marked kOptional may be missing, and the initial values in the header then
 * apply.
 */
#include "progress/missions/MissionDefinition.h"

#include "content/EnumNames.h"
#include "core/json/JsonParser.h"

namespace {

// Names belong to enumerators by position, so both lists must keep the same order. The texts are
// also the spelling expected in the JSON.
const EnumNames<CriteriaType> kCriteriaTypes{"CriteriaType", {"time", "distance", "playerinfo"}};
const EnumNames<CumulationType> kCumulationTypes{"CumulationType", {"SingleRun", "MissionTime", "AllTime"}};

} // namespace

CriteriaType getCriteriaType(const std::string& text)
{
    return kCriteriaTypes.parse(text);
}

const std::string& enumToString(CriteriaType type)
{
    return kCriteriaTypes.print(type);
}

CumulationType getCumulationType(const std::string& text)
{
    return kCumulationTypes.parse(text);
}

const std::string& enumToString(CumulationType type)
{
    return kCumulationTypes.print(type);
}

MissionCriteriaDefinition::MissionCriteriaDefinition(const nlohmann::json& json)
{
    const JsonParser parser("MissionCriteriaDefinition", json);
    // A criterion has to state both its type and its cumulation type, although the struct has
    // initial values for them.
    parser.get("type", type, getCriteriaType);
    parser.get("cumulation_type", cumulationType, getCumulationType);
    parser.get("bigger_is_better", biggerIsBetter, kOptional);
    parser.get("random_world", randomWorld, kOptional);
    parser.get("random_vehicle", randomVehicle, kOptional);
    parser.get("targets", targets, kOptional);
    parser.get("allowed_level_ids", allowedLevelIds, kOptional);
    parser.get("allowed_world_ids", allowedWorldIds, kOptional);
    parser.get("allowed_vehicle_ids", allowedVehicleIds, kOptional);
    parser.get("parameter", parameter, kOptional);
}

MissionDefinition::MissionDefinition(const nlohmann::json& json)
{
    const JsonParser parser("MissionDefinition", json);
    parser.get("id", id);
    parser.get("name", name);
    parser.get("description", description, kOptional);
    parser.get("icon", icon);
    parser.get("max_levels", maxLevels, kOptional);
    // Coins have to be given, while spin rewards may be left out.
    parser.get("rewards", rewards);
    parser.get("spin_rewards", spinRewards, kOptional);
    parser.get("criterias", criterias);
    parser.get("allowMultipleLevelCompletes", allowMultipleLevelCompletes, kOptional);
}
