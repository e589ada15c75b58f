/*
 * Fills the line's look from its JSON object; only the texture is required, and a missing optional
 * key keeps the header's default.
 */
#include "content/graphics/FinishLineDefinition.h"

#include "core/json/JsonParser.h"

FinishLineDefinition::FinishLineDefinition(const nlohmann::json& json)
{
    const JsonParser parser("FinishLineDefinition", json);
    parser.getFile("texture", texture);
    parser.get("scale", scale, kOptional);
    parser.get("anchor", anchor, kOptional);
    parser.get("offset", offset, kOptional);
    parser.get("zOrder", zOrder, kOptional);
}
