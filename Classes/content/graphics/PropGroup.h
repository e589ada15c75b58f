#pragma once

#include "content/RecordList.h"
#include "content/graphics/Prop.h"
#include "core/Utils.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class BlockDefinition;
struct LevelTheme;

enum class PropGroupInCaves { Yes, No, Only };
PropGroupInCaves getPropGroupInCaves(const std::string& text);
const std::string& enumToString(PropGroupInCaves value);

// Decorations that are strewn along the ground together. Distances are in metres.
struct PropGroup {
    explicit PropGroup(const nlohmann::json& json);

    bool isPropAllowed(const BlockDefinition& block, const LevelTheme& theme) const;

    // Each takes at most one draw. The prop is null when none is in range at x.
    Prop* getRandomProp(Utils::Random* random, float x) const;
    float getVariedDistance(Utils::Random* random) const;
    float getVariedChunkDistance(Utils::Random* random) const;
    int getVariedChunkCount(Utils::Random* random) const;

    RecordList<Prop> props;
    float distance = 1; // between props
    float distanceVar = 0;
    int defaultZOrder = 0;
    engine::Vec2 defaultScale{1, 1};
    engine::Vec2 defaultScaleVar;
    std::vector<std::string> themes;         // theme ids; none: only themes without an id
    std::vector<std::string> disabledBlocks; // block ids; a running level adds its bare blocks
    bool chunkMode = false;
    float chunkDistance = 1;
    float chunkDistanceVar = 0;
    int chunkCount = 1; // props in a chunk
    int chunkCountVar = 0;
    int randomSeed = 0;
    PropGroupInCaves inCaves = PropGroupInCaves::No;
};
