#pragma once

#include <string>

// Where a rewarded video is offered.
enum class VideoGroup { SkipCupTimer, FreeUpgrade, BonusReward };
constexpr int kVideoGroupCount = 3;

VideoGroup getVideoGroup(const std::string& text);
const std::string& enumToString(VideoGroup group);
