/*
 * Reads scenery layers from JSON, converts their type to and from text, and works out the fade
 * tint. Both conversions share one name table, so a name that can be read is also the one that is
 * printed. The tint depends only on the stored fade values and the step asked for.
 */
#include "content/graphics/LayerDefinition.h"

#include "content/EnumNames.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"

#include <algorithm>

namespace {

const EnumNames<LayerType>& layerTypeNames()
{
    // The names follow the order of the enumerators in LayerType; a new one needs its name at the
    // same place. The table is built on first use.
    static const EnumNames<LayerType> names{"LayerType", {"none", "gradient", "looping", "parallax"}};
    return names;
}

} // namespace

LayerType getLayerType(const std::string& text)
{
    return layerTypeNames().parse(text);
}

const std::string& enumToString(LayerType value)
{
    return layerTypeNames().print(value);
}

LayerDefinition::LayerDefinition(const nlohmann::json& json)
{
    const JsonParser parser("LayerDefinition", json);
    parser.get("type", type, getLayerType);
    parser.get("zOrder", zOrder);
    parser.getFile("texture", texture);
    parser.get("count", count, kOptional);
    parser.get("oneShot", oneShot, kOptional);
    parser.get("speed", speed, kOptional);
    parser.get("speedVar", speedVar, kOptional);
    parser.get("scale", scale, kOptional);
    parser.get("scaleVar", scaleVar, kOptional);
    parser.get("positionVar", positionVar, kOptional);
    parser.get("fade", fade, kOptional);
    parser.get("fadeColor", fadeColor, kOptional);
    parser.get("baseSpeed", baseSpeed, kOptional);
    parser.get("baseSpeedVar", baseSpeedVar, kOptional);
    parser.get("yOffset", yOffset, kOptional);
    parser.get("yOffsetVar", yOffsetVar, kOptional);
    parser.get("distanceScaleModifier", distanceScaleModifier, kOptional);
    parser.get("sizeY", sizeY, kOptional);
    parser.get("forceQuad", forceQuad, kOptional);
    parser.get("randomHorizontalFlip", randomHorizontalFlip, kOptional);
    parser.get("opacity", opacity, kOptional);
    parser.get("color", color, kOptional);
    parser.get("innerScale", innerScale, kOptional);
}

// Step 0 is white, and later steps move in a straight line towards fadeColor.
engine::Color3 LayerDefinition::getFadeColor(int step) const
{
    if (fade <= 0) {
        return engine::kWhite;
    }
    // The cap stops the tint at fadeColor: with a fade of 0.25, step 2 gives a share of 0.5, and
    // step 4 and later give 1. A target channel of 55 is then 155 at step 2.
    const float share = std::min(step * fade, 1.0f);
    const auto faded = [share](int target) {
        return static_cast<std::uint8_t>(saturateToInt(255 - share * (255 - target)));
    };
    return {faded(fadeColor.r), faded(fadeColor.g), faded(fadeColor.b)};
}
