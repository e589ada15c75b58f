#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include <optional>
#include <string>

class LeaderboardItemData;

// The player's best run on a level, as divisions and leaderboards compare it.
struct PersonalBest {
    static constexpr int kNoPosition = 99;

    static bool isDistanceLevel(const std::string& levelId);
    static std::optional<PersonalBest> find(const std::string& levelId);
    // One more than the number of leading rows that beat it; kNoPosition without one.
    static int positionAmong(const std::string& levelId,
                             const google::protobuf::RepeatedPtrField<LeaderboardItemData>& rows);

    bool isDistance;
    float value; // metres or seconds
};
