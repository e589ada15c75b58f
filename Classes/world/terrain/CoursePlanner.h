#pragma once

#include "core/Utils.h"

#include <box2d/b2_math.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class BlockDefinition;
class LevelDefinition;
struct LevelTheme;

// Decides which kind of block, and which theme, each component of a course gets. All draws come from one seeded
// generator, so the same seed and the same order of questions give every player the same course.
class CoursePlanner {
public:
    // Loads the level's terrain scene, whose bodies join its block kinds.
    CoursePlanner(LevelDefinition& level, unsigned seed);
    ~CoursePlanner();

    // Each index is decided once. A positive `remaining` rules out a drawn block of that length or more.
    BlockDefinition* getBlock(float x, int index, bool cave, float remaining);
    // The kind is "outdoor", "island" or "cave".
    const LevelTheme* getBlockTheme(b2Vec2 position, const std::string& kind, int index);

private:
    void addSceneBlocks();
    BlockDefinition* chooseBlock(float x, int index, bool cave, float remaining);
    BlockDefinition* findFixedBlock(int index) const;
    BlockDefinition* findForcedBlock(int index) const;
    BlockDefinition* drawBlock(float x, bool cave);
    const LevelTheme* drawTheme(b2Vec2 position, const std::string& kind);

    LevelDefinition& level;
    Utils::Random random;
    std::vector<std::unique_ptr<BlockDefinition>> ownBlocks;
    std::vector<BlockDefinition*> blocks;
    BlockDefinition* checkpointBlock = nullptr;
    BlockDefinition* algorithmBlock = nullptr;
    float nextCheckpointX;
    std::map<const BlockDefinition*, int> useCounts;
    std::vector<BlockDefinition*> chosenBlocks;
    std::vector<const LevelTheme*> chosenThemes;
};
