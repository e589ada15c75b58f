#pragma once

#include "server/ServerState.h"

namespace server {

constexpr int kOpponentsPerRace = 3;

// Up to `count` rows of other players' bests on the level, best first. The strongest is about as good as the player,
// judged by rank and, once there are any, by the player's latest runs there; so about half the races are won.
// Asking for skill, the strongest also beats holding the throttle there.
std::vector<LeaderboardItemData> matchOpponents(ServerState& state, const std::string& playerId,
                                                const std::string& levelId, int count, bool asksForSkill = false);

// Whether the run beats the level's skill floor, or the level has none.
bool beatsSkillFloor(const ServerState& state, const Replay& run);

// Up to `count` of the other players whose bests on the level beat its skill floor, the slowest first; none where it
// has no floor.
std::vector<std::string> playersBeatingSkillFloor(ServerState& state, const std::string& playerId,
                                                  const std::string& levelId, std::size_t count);

// The player's rank after each finishing place, first place first.
std::vector<float> ranksAfterRace(float rank);

} // namespace server
