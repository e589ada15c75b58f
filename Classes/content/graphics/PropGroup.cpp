/*
 * Reads groups of decorations, decides which blocks they may dress, and draws props and spacings
 * at random. The constructor reads the group's defaults and then builds its props from them.
 * Callers pass in the generator, so the sequence of draws is theirs to control.
 */
#include "content/graphics/PropGroup.h"

#include "content/EnumNames.h"
#include "content/RecordListJson.h"
#include "content/WeightedList.h"
#include "content/graphics/LevelTheme.h"
#include "content/levels/BlockDefinition.h"
#include "content/levels/TerrainBlockBody.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

#include <algorithm>

namespace {

const EnumNames<PropGroupInCaves>& propGroupInCavesNames()
{
    // The names follow the order of the enumerators in PropGroupInCaves.
    static const EnumNames<PropGroupInCaves> names{"PropGroupInCaves", {"yes", "no", "only"}};
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

// A block counts as a cave when its body has at least one area of sensor type "wall"; a block
// without a body does not.
bool isCave(const BlockDefinition& block)
{
    const auto isWall = [](const AreaFixture& area) { return area.sensorType == "wall"; };
    return block.body && std::ranges::any_of(block.body->areas, isWall);
}

} // namespace

PropGroupInCaves getPropGroupInCaves(const std::string& text)
{
    return propGroupInCavesNames().parse(text);
}

const std::string& enumToString(PropGroupInCaves value)
{
    return propGroupInCavesNames().print(value);
}

PropGroup::PropGroup(const nlohmann::json& json)
{
    const JsonParser parser("PropGroup", json);
    parser.get("distance", distance);
    parser.get("distanceVar", distanceVar, kOptional);
    parser.get("defaultZOrder", defaultZOrder, kOptional);
    parser.get("defaultScale", defaultScale, kOptional);
    parser.get("defaultScaleVar", defaultScaleVar, kOptional);
    parser.get("themes", themes, kOptional);
    parser.get("disabledBlocks", disabledBlocks, kOptional);
    parser.get("chunkMode", chunkMode, kOptional);
    parser.get("chunkDistance", chunkDistance, kOptional);
    parser.get("chunkDistanceVar", chunkDistanceVar, kOptional);
    parser.get("chunkCount", chunkCount, kOptional);
    parser.get("chunkCountVar", chunkCountVar, kOptional);
    parser.get("randomSeed", randomSeed, kOptional);
    parser.get("inCaves", inCaves, getPropGroupInCaves, kOptional);
    // The props come last because each constructor copies zOrder, scale and scaleVar defaults from
    // this group. A default read after this point would not reach them.
    if (const nlohmann::json* list = parser.find("props")) {
        parseJson(*list, props, this);
    }
}

bool PropGroup::isPropAllowed(const BlockDefinition& block, const LevelTheme& theme) const
{
    // Names the one setting that rules the block out: No in a cave, Only in the open. Yes equals
    // neither, so it passes in both.
    const PropGroupInCaves excluded = isCave(block) ? PropGroupInCaves::No : PropGroupInCaves::Only;
    if (inCaves == excluded || contains(disabledBlocks, block.id)) {
        return false;
    }
    return themes.empty() ? theme.id.empty() : contains(themes, theme.id);
}

Prop* PropGroup::getRandomProp(Utils::Random* random, float x) const
{
    WeightedList<Prop*> candidates(random);
    for (Prop* prop : props) {
        // The weight is adjusted for x first, and the list drops a prop whose result is not above
        // 0. Remaining weights of 1 and 3 are picked in about 25% and 75% of draws.
        candidates.add(Utils::getRampedWeight(prop->weight, x, prop->range), prop);
    }
    return candidates.randomPick();
}

float PropGroup::getVariedDistance(Utils::Random* random) const
{
    // A distance of 10 with a variation of 3 gives 7 to 13. Keep the variation below the distance
    // for a result above 0.
    return distance + distanceVar * (*random)(-1.0f, 1.0f);
}

float PropGroup::getVariedChunkDistance(Utils::Random* random) const
{
    return chunkDistance + chunkDistanceVar * (*random)(-1.0f, 1.0f);
}

int PropGroup::getVariedChunkCount(Utils::Random* random) const
{
    // Whole numbers with both ends included: a count of 4 with a variation of 1 gives 3, 4 or 5.
    return chunkCount + (*random)(-chunkCountVar, chunkCountVar);
}
