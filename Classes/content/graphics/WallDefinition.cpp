/*
 * Fills a wall's look from its JSON object. The shader and the surface and side textures are
 * required; the edge texture is not.
 */
#include "content/graphics/WallDefinition.h"

#include "core/json/JsonParser.h"

WallDefinition::WallDefinition(const nlohmann::json& json)
{
    const JsonParser parser("WallDefinition", json);
    parser.get("shader", shader);
    parser.getFile("surfaceTexture", surfaceTexture);
    parser.getFile("sideTexture", sideTexture);
    parser.get("zOffset", zOffset, kOptional);
    parser.get("flipVertical", flipVertical, kOptional);
    // Fade speed and amount both start at 0, so a file that wants a fade on contact gives them.
    parser.get("contactFadeSpeed", contactFadeSpeed, kOptional);
    parser.get("contactFadeAmount", contactFadeAmount, kOptional);
    parser.get("zOrder", zOrder, kOptional);
    parser.get("textureScale", textureScale, kOptional);
    parser.get("edgeTexture", edgeTexture, kOptional);
    parser.get("edgeScale", edgeScale, kOptional);
}
