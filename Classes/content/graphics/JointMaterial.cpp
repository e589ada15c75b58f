/*
 * Fills a joint's strip from its JSON object; texture and width are both required.
 */
#include "content/graphics/JointMaterial.h"

#include "core/json/JsonParser.h"

JointMaterial::JointMaterial(const nlohmann::json& json)
{
    const JsonParser parser("JointMaterial", json);
    parser.get("texture", texture);
    parser.get("width", width);
}
