#pragma once

#include "content/GameEnums.h"
#include "content/RecordList.h"
#include "content/levels/Algorithm.h"
#include "content/levels/BlockDefinition.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class JsonParser;
class LevelGfxDefinition;
struct UnlockRequirements;

// One level file of json/levels/. Distances are in metres.
class LevelDefinition {
public:
    explicit LevelDefinition(const nlohmann::json& json);

    // May run again during a race: the blocks and the algorithm that it replaces live as long as the level.
    void parseJson(const nlohmann::json& json);

    // The id under which results are kept. Only a daily level's differs from the plain id, which index -1 gives.
    std::string getId(int index = -1, GameMode mode = GameMode::Default) const;
    std::string getLocalizedTitle() const;
    std::string getLocalizedDescription() const;
    int getStarCount(float result) const;
    LevelGfxDefinition* getGfxDefinition() const;

    float getTerrainHeight(float x, engine::Vec2 origin) const;
    void setDailySeed(int seed);

    std::string fileName;
    std::string buttonId;
    std::string title;       // localisation key
    std::string description; // localisation key
    std::string worldId;     // empty when only a cup lists the level
    LevelType levelType = LevelType::Distance;
    LevelDifficulty levelDifficulty = LevelDifficulty::Easy;
    std::vector<std::string> unlocks;
    float levelDistance = 0; // to the finish line
    float lapDistance = 0;
    float checkpointDistance = -1;  // 0 or less: no checkpoints
    float referenceQualifyTime = 0; // seconds; the top of the division ladder
    Algorithm* algorithm = nullptr;
    engine::Vec2 gravity;
    float friction = 0; // of the ground, where its theme gives none
    float coinMultiplier = 0;
    float firstCoinPosition = 0;
    float coinSpawnDistance = 0;
    float coinHeightOffset = 0;    // in rows of coins
    float fuelDensity = 3;         // coin chunks from one canister to the next
    float fuelDensityIncrease = 0; // added to that with each canister
    float backwallDistance = 0;
    float backwallStartDistance = 0;
    int propMasterSeed = 0;
    int blockRandomSeed = 0;
    std::string logo;
    RecordList<BlockDefinition> blocks;
    std::vector<std::string> fixedBlockOrder; // block ids for the first components
    std::string jsonBlockFile;                // the terrain scene's whole asset path, or empty
    bool rubeBlockOrder = false;              // take the blocks in turn, not by weight
    std::string gfxDefinitionFile;            // below json/levels/
    std::shared_ptr<UnlockRequirements> unlockRequirements;
    int levelTier = 0;
    std::vector<float> starCriteria; // seconds or metres
    std::string id;

private:
    void readSummary(const JsonParser& parser);
    void readCourse(const JsonParser& parser);
    void readProgression(const JsonParser& parser);

    RecordList<Algorithm> algorithms;
};
