#pragma once

#include "content/values/Expression.h"
#include "core/utils/RampedRange.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

struct TerrainBlockBody;

enum class BlockType { None, Algorithm, Code, Json };
BlockType getBlockType(const std::string& text);
const std::string& enumToString(BlockType value);

// One kind of terrain block. A level is a row of components, each a block of some kind; `index` counts them.
class BlockDefinition {
public:
    BlockDefinition() = default;
    explicit BlockDefinition(const nlohmann::json& json);

    // The same index always gives the same values.
    float getLength(float x, int index) const;
    float getYOffset(int index) const;
    bool isForced(int index) const;

    bool isBridge() const { return type == BlockType::Code && id == "bridge"; }
    // The block's own ground shape, with x measured from its start; 0 when it has none.
    float getTerrainOffset(float x, float blockLength, int index) const;

    std::string id;
    BlockType type = BlockType::None;
    float length = 0;    // metres
    float lengthVar = 0; // metres either way
    RampedRange range;   // where along the track it may be picked
    float weight = 1;
    std::string texture;
    engine::Vec2 textureScale{1, 1};
    float yOffset = 0; // how much higher a bridge ends than it starts
    float yOffsetVar = 0;
    int maxCount = -1;  // -1: without limit
    float maxSlope = 0; // the most that the last half metre may rise or fall; 0: any
    bool blendSurfaceEdges = true;
    std::string terrainOffsetExpr;    // in x, length and offset_y
    std::string forcedExpr;           // in index
    TerrainBlockBody* body = nullptr; // of a json block; the terrain block provider owns it
    int seed = 0;

private:
    struct Inputs {
        float x = 0;
        float length = 1;
        float offsetY = 0;
        float index = 0;
    };
    struct Draw {
        std::uint32_t seed;
        float variation;
    };

    void compileExpressions();
    float drawVariation(int index) const;

    mutable Inputs inputs;
    mutable std::optional<Draw> lastDraw;
    std::unique_ptr<Expression<float>> terrainOffsetExpression;
    std::unique_ptr<Expression<float>> forcedExpression;
};
