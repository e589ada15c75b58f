/*
 * Takes the run that the bestRun callback supplies, reads its distance on a distance level or its
 * time on another, and counts how many leading leaderboard rows beat that value.
 */
#include "progress/PersonalBest.h"

#include "content/levels/LevelManager.h"
#include "engine/protobuf/dnw2_messages.pb.h"

float PersonalBest::bestDistance(const std::string& levelId)
{
    const std::shared_ptr<Replay> run = bestRun(levelId);
    return run ? run->distance() : 0;
}

bool PersonalBest::isDistanceLevel(const std::string& levelId)
{
    const LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(levelId);
    return level && level->levelType == LevelType::Distance;
}

std::optional<PersonalBest> PersonalBest::find(const std::string& levelId)
{
    const std::shared_ptr<Replay> run = bestRun(levelId);
    // A run on a level without a definition gives no best, as its kind of value can't be told.
    if (!run || !LevelManager::getInstance()->getLevelDefinitionById(levelId))
        return std::nullopt;
    return isDistanceLevel(levelId) ? PersonalBest{true, run->distance()} : PersonalBest{false, run->time()};
}

int PersonalBest::positionAmong(const std::string& levelId,
                                const google::protobuf::RepeatedPtrField<LeaderboardItemData>& rows)
{
    const std::optional<PersonalBest> best = find(levelId);
    if (!best)
        return kNoPosition;
    // A tie does not beat it. Times 50, 55 and 60 against a best of 55 give 2, and no rows give 1.
    const auto beatsIt = [&](const LeaderboardItemData& row) {
        return best->isDistance ? row.distance() > best->value : row.time() < best->value;
    };
    return 1 + static_cast<int>(std::find_if_not(rows.begin(), rows.end(), beatsIt) - rows.begin());
}
