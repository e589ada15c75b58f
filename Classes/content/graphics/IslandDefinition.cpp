/*
 * Fills a platform's look from its JSON object in one pass. Only the surface and side textures are
 * required; a key that is missing among the others leaves the member at the default from the
 * header.
 */
#include "content/graphics/IslandDefinition.h"

#include "core/json/JsonParser.h"

IslandDefinition::IslandDefinition(const nlohmann::json& json)
{
    const JsonParser parser("IslandDefinition", json);
    parser.get("shader", shader, kOptional);
    parser.get("poleTexture", poleTexture, kOptional);
    parser.get("surfaceTexture", surfaceTexture);
    parser.get("sideTexture", sideTexture);
    parser.get("surfaceTextureTile", surfaceTextureTile, kOptional);
    parser.get("sideTextureTile", sideTextureTile, kOptional);
    parser.get("zFront", zFront, kOptional);
    parser.get("zBack", zBack, kOptional);
    // Both flags start as false, so a file has to ask for each row of poles.
    parser.get("enableFrontPoles", enableFrontPoles, kOptional);
    parser.get("enableBackPoles", enableBackPoles, kOptional);
    parser.get("poleSpacing", poleSpacing, kOptional);
    parser.get("poleOffset", poleOffset, kOptional);
    parser.get("poleWidth", poleWidth, kOptional);
    parser.get("bottomTexture", bottomTexture, kOptional);
    parser.get("bottomScale", bottomScale, kOptional);
}
