/*
 * Fills a fence from its JSON object; plist is the one key that may be missing, so a file must
 * give the rest.
 */
#include "content/graphics/FenceDefinition.h"

#include "core/json/JsonParser.h"

FenceDefinition::FenceDefinition(const nlohmann::json& json)
{
    const JsonParser parser("FenceDefinition", json);
    parser.get("plist", plist, kOptional);
    parser.get("disabledBlocks", disabledBlocks);
    parser.get("textures", textures);
    parser.get("height", height);
    parser.get("yOffset", yOffset);
    parser.get("zOffset", zOffset);
    parser.get("zOrder", zOrder);
}
