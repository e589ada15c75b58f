#pragma once

// Races that need neither the menus nor a server, for screenshots and tests.

#include "engine/protobuf/FinishingStatus.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "race/RaceInfo.h"

class GameContentLayer;

constexpr const char* kSampleTrack = "amber_track1";
constexpr const char* kSampleDesert = "amber_distance";

LevelDefinition* sampleLevel(const std::string& id);
// A jeep whose chassis glides along at a steady speed. The name is its id as well.
Replay sampleGhost(const std::string& name, const std::string& levelId, float seconds, float distance,
                   FinishingStatus status = FinishingStatus::Finished);
// Three opponents of 20, 30 and 40 seconds. The places change the player's rank by 0.6, 0.3, 0 and -0.3.
std::shared_ptr<WCRace> sampleOpponents(const std::string& levelId);
std::shared_ptr<Challenge> sampleChallenge(const std::string& levelId);

// Each has its ghosts. The cup is the first of the catalogue.
std::shared_ptr<RaceInfo> sampleRace(GameMode mode);
std::shared_ptr<RaceInfo> sampleCupRace(int racesDone);

// Pushes its scene, which runs from the next frame on.
GameContentLayer* pushRace(std::shared_ptr<RaceInfo> race);
// These need the scene to be running. The first skips the intro and the countdown.
void startRun(GameContentLayer& layer);
// For running out of fuel there is no short cut.
void endRun(GameContentLayer& layer, FinishingStatus status);
