/*
 * Reads one kind of terrain block from json and answers, for the component at a given index, how
 * long it is, how much its end rises, whether it is forced and what shape its ground has. Length
 * and rise share one random variation that depends on index and seed alone. The ground shape and
 * the forcing come from text expressions, compiled once after the fields are read; the queries
 * write their arguments into the shared inputs and then evaluate. These const methods change
 * inputs and the kept draw, so two threads must not query one definition at once.
 */
#include "content/levels/BlockDefinition.h"

#include "content/EnumNames.h"
#include "content/levels/TerrainBlockBody.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

#include <cmath>

namespace {

const EnumNames<BlockType>& blockTypeNames()
{
    static const EnumNames<BlockType> names{"BlockType", {"none", "algorithm", "code", "json"}};
    return names;
}

// The track starts this far behind the car, so the second component starts under it.
constexpr float kFirstComponentLength = 50;

} // namespace

BlockType getBlockType(const std::string& text)
{
    return blockTypeNames().parse(text);
}

const std::string& enumToString(BlockType value)
{
    return blockTypeNames().print(value);
}

BlockDefinition::BlockDefinition(const nlohmann::json& json)
{
    const JsonParser parser("BlockDefinition", json);
    parser.get("id", id);
    parser.get("type", type, getBlockType);
    parser.get("length", length);
    parser.get("lengthVar", lengthVar);
    parser.get("range", range, kOptional);
    parser.get("weight", weight, kOptional);
    parser.getFile("texture", texture, kOptional);
    parser.get("textureScale", textureScale, kOptional);
    parser.get("maxCount", maxCount, kOptional);
    parser.get("maxSlope", maxSlope, kOptional);
    parser.get("terrainOffsetExpr", terrainOffsetExpr, kOptional);
    parser.get("forcedExpr", forcedExpr, kOptional);
    parser.get("blendSurfaceEdges", blendSurfaceEdges, kOptional);
    parser.get("seed", seed, kOptional);
    parser.get("yOffset", yOffset, kOptional);
    parser.get("yOffsetVar", yOffsetVar, kOptional);
    compileExpressions();
}

void BlockDefinition::compileExpressions()
{
    if (!terrainOffsetExpr.empty()) {
        terrainOffsetExpression = std::make_unique<Expression<float>>();
        // The expression is tied to the fields of inputs, not to their present values, so this
        // object must stay at its address from here on.
        terrainOffsetExpression->addVariable("x", inputs.x);
        terrainOffsetExpression->addVariable("length", inputs.length);
        terrainOffsetExpression->addVariable("offset_y", inputs.offsetY);
        terrainOffsetExpression->parse(terrainOffsetExpr);
    }
    if (!forcedExpr.empty()) {
        forcedExpression = std::make_unique<Expression<float>>();
        forcedExpression->addVariable("index", inputs.index);
        forcedExpression->parse(forcedExpr);
    }
}

// In [-1, 1). Seeding is slow, and the ground of a bridge asks again for every vertex, so the last answer is kept.
float BlockDefinition::drawVariation(int index) const
{
    // Unsigned addition wraps, so a negative sum still gives a valid seed: index 3 with seed -5
    // becomes 4294967294.
    const std::uint32_t drawSeed = static_cast<std::uint32_t>(index) + static_cast<std::uint32_t>(seed);
    if (!lastDraw || lastDraw->seed != drawSeed) {
        Utils::Random random(drawSeed);
        lastDraw = Draw{drawSeed, random(-1.0f, 1.0f)};
    }
    return lastDraw->variation;
}

float BlockDefinition::getLength(float /*x*/, int index) const
{
    // A json block takes neither the variation nor the fixed first length: length 40 and
    // extraWidth 2 give 46 at index 3.
    if (type == BlockType::Json && body) {
        return length + index * body->extraWidth;
    }
    // Whole metres: length 40, lengthVar 10 and a variation of 0.25 make 42.5, which becomes 42.
    return index == 0 ? kFirstComponentLength : std::floor(length + lengthVar * drawVariation(index));
}

// Uses the same draw as getLength, so with both variances positive a longer bridge of one kind
// also climbs more.
float BlockDefinition::getYOffset(int index) const
{
    return isBridge() ? yOffset + yOffsetVar * drawVariation(index) : 0;
}

bool BlockDefinition::isForced(int index) const
{
    inputs.index = static_cast<float>(index);
    return forcedExpression && forcedExpression->evaluate() > 0;
}

float BlockDefinition::getTerrainOffset(float x, float blockLength, int index) const
{
    if (!terrainOffsetExpression) {
        return 0;
    }
    inputs.x = x;
    inputs.length = blockLength;
    inputs.offsetY = getYOffset(index);
    return terrainOffsetExpression->evaluate();
}
