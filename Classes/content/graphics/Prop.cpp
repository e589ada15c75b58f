/*
 * Builds a prop in two layers: first the defaults of its group, then the keys of its own JSON
 * object on top.
 */
#include "content/graphics/Prop.h"

#include "content/graphics/PropGroup.h"
#include "core/json/JsonParser.h"

// The group must not be null and must have read its defaults already. With a defaultScale of (2,
// 2), a prop without a scale key keeps (2, 2).
Prop::Prop(const nlohmann::json& json, const PropGroup* group)
    : zOrder(group->defaultZOrder), scale(group->defaultScale), scaleVar(group->defaultScaleVar)
{
    const JsonParser parser("Prop", json);
    parser.getFile("texture", texture, kOptional);
    parser.get("animation", animation, kOptional);
    parser.get("zOrder", zOrder, kOptional);
    parser.get("scale", scale, kOptional);
    parser.get("scaleVar", scaleVar, kOptional);
    parser.get("weight", weight, kOptional);
    parser.get("range", range, kOptional);
    parser.get("anchor", anchor, kOptional);
    parser.get("zOffset", zOffset, kOptional);
    parser.get("yOffset", yOffset, kOptional);
    parser.get("yOffsetVar", yOffsetVar, kOptional);
    parser.get("underground", underground, kOptional);
    parser.get("rotate", rotate, kOptional);
    parser.get("opacity", opacity, kOptional);
    parser.get("color", color, kOptional);
}
