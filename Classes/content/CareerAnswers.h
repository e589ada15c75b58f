#pragma once

#include <functional>
#include <string>

// What the catalogues ask of the career, which the career fills in while it exists (PlayerInfo). Without one no level
// has stars, reading the vehicles unlocks none, and only the playable vehicles can be played.
struct CareerAnswers {
    std::function<int(const std::string& levelId)> starsForLevel;
    std::function<void(const std::string& vehicleId)> vehicleUnlocked;
    // The debug mode lets every vehicle be played.
    std::function<bool()> debugMode;
};

inline CareerAnswers careerAnswers;
