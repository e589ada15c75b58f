#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class LeaderboardItemData;
class Replay;

// The player's best run on a level, as divisions and leaderboards compare it.
struct PersonalBest {
    static constexpr int kNoPosition = 99;

    // The player's best run of a level, or null. The race's replays keep them; the application sets this when it
    // starts.
    static inline std::function<std::shared_ptr<Replay>(const std::string& levelId)> bestRun;
    // Metres; 0 without a best.
    static float bestDistance(const std::string& levelId);

    static bool isDistanceLevel(const std::string& levelId);
    static std::optional<PersonalBest> find(const std::string& levelId);
    // One more than the number of leading rows that beat it; kNoPosition without one.
    static int positionAmong(const std::string& levelId,
                             const google::protobuf::RepeatedPtrField<LeaderboardItemData>& rows);

    bool isDistance;
    float value; // metres or seconds
};
