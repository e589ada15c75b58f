/*
 * Loads the achievement catalogue from JSON and composes the texts shown for it. The manager reads
 * the definitions once, then replaces the goals of three achievements with the sizes of other
 * catalogues. Descriptions are built on request from the type and the current goal, so they show
 * those replaced numbers.
 */
#include "progress/achievements/AchievementManager.h"

#include "content/EnumNames.h"
#include "content/GameData.h"
#include "content/RecordListJson.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/FillIn.h"
#include "core/LocalizationManager.h"
#include "core/json/JsonParser.h"
#include "progress/RaceEventManager.h"

namespace {

const EnumNames<AchievementType> kTypeNames{
    "AchievementType", {"none", "winRaces", "winCups", "totalDistance", "league", "flips", "backFlips", "neckFlips"}};

// For these types the text here is used instead of the description in the JSON. The number is
// filled in after localization, so a translation needs to keep the placeholder.
constexpr std::pair<AchievementType, const char*> kCountingDescriptions[] = {
    {AchievementType::WinRaces, "Win %d races"},       {AchievementType::WinCups, "Win %d cups"},
    {AchievementType::Flips, "Make %d flips"},         {AchievementType::BackFlips, "Make %d backflips"},
    {AchievementType::NeckFlips, "Make %d neckflips"},
};

std::string leagueTitleOf(AchievementId id)
{
    const auto& leagues = GameData::getInstance()->leagues;
    // League achievements have consecutive ids in the order of the leagues, so FirstLeague + 2 is
    // index 2. An id below FirstLeague wraps to a huge unsigned number, and the one size check
    // rejects it too.
    const std::size_t index = static_cast<std::size_t>(id) - static_cast<std::size_t>(AchievementId::FirstLeague);
    return index < leagues.size() ? leagues[index]->getLocalizedTitle() : "";
}

} // namespace

AchievementType getAchievementType(const std::string& text)
{
    return kTypeNames.parse(text);
}

const std::string& enumToString(AchievementType type)
{
    return kTypeNames.print(type);
}

AchievementDefinition::AchievementDefinition(const nlohmann::json& json)
{
    const JsonParser parser("Achievement", json);
    int number = 0;
    parser.get("id", number);
    id = static_cast<AchievementId>(number);
    parser.get("type", type, getAchievementType, kOptional);
    parser.get("name", name);
    parser.get("description", description, kOptional);
    parser.get("icon", icon);
    parser.get("steps", steps, kOptional);
    parser.get("secret", secret, kOptional);
}

std::string AchievementDefinition::getLocalizedName() const
{
    return localized(name);
}

std::string AchievementDefinition::getLocalizedDescription() const
{
    const std::string goal = std::to_string(steps);
    if (type == AchievementType::TotalDistance)
        return fillIn("Drive %dm", {goal});
    if (type == AchievementType::League)
        return fillIn(localized("Qualify for %s"), {leagueTitleOf(id)});
    for (const auto& [counted, text] : kCountingDescriptions) {
        if (counted == type)
            return fillIn(localized(text), {goal});
    }
    // A goal of 0 means that there is no number to fill in.
    return steps != 0 ? fillIn(localized(description), {goal}) : localized(description);
}

AchievementManager* AchievementManager::getInstance()
{
    static AchievementManager instance;
    return &instance;
}

AchievementManager::AchievementManager()
{
    const nlohmann::json document = parseJsonFile("json/achievements.json");
    JsonParser("achievements.json", document).get("achievements", definitions);

    // Generic because the three managers have different types and share only getDefinitions. An
    // achievement missing from the JSON is skipped.
    const auto setGoal = [this](AchievementId id, const auto* catalogue) {
        if (AchievementDefinition* definition = getAchievement(id))
            definition->steps = static_cast<int>(catalogue->getDefinitions().size());
    };
    // The instance is still being constructed here, so these managers must not call
    // AchievementManager::getInstance while they are being set up.
    setGoal(AchievementId::AllVehicles, VehicleManager::getInstance());
    setGoal(AchievementId::AllCups, RaceEventManager::getInstance());
    setGoal(AchievementId::AllWorlds, WorldManager::getInstance());
}

AchievementDefinition* AchievementManager::getAchievement(AchievementId id) const
{
    return definitions.find([=](const AchievementDefinition* definition) { return definition->id == id; });
}

std::vector<AchievementDefinition*> AchievementManager::getAchievementsOfType(AchievementType type) const
{
    // Filters a local list, so the catalogue stays whole, but the pointers lead to its own
    // definitions.
    std::vector<AchievementDefinition*> matching = definitions.pointers();
    std::erase_if(matching, [=](const AchievementDefinition* definition) { return definition->type != type; });
    return matching;
}
