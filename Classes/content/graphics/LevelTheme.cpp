/*
 * Fills a ground theme from its JSON object, then prepares the light direction for use. The
 * terrain, surface and cliff textures are required, as are the main measures of the ground, while
 * rain, lighting and tyre tracks fall back to the header's defaults.
 */
#include "content/graphics/LevelTheme.h"

#include "core/json/JsonParser.h"

LevelTheme::LevelTheme(const nlohmann::json& json)
{
    const JsonParser parser("LevelRendering", json);
    // A theme without an id suits only the prop groups that list no themes.
    parser.get("id", id, kOptional);
    parser.get("blockTypes", blockTypes, kOptional);
    parser.getFile("terrainTexture", terrainTexture);
    parser.getFile("terrainSurfaceTexture", terrainSurfaceTexture);
    parser.getFile("terrainCliffTexture", terrainCliffTexture);
    parser.getFile("terrainCaveTexture", terrainCaveTexture, kOptional);
    parser.get("textureScale", textureScale);
    parser.get("surfaceTextureScale", surfaceTextureScale);
    parser.get("groundBottomOffset", groundBottomOffset, kOptional);
    parser.get("ceilingOffset", ceilingOffset, kOptional);
    parser.get("surfaceOffset", surfaceOffset);
    parser.get("surfaceDepth", surfaceDepth);
    parser.get("groundDepthPercentage", groundDepthPercentage, kOptional);
    parser.get("drawToEdge", drawToEdge);
    parser.get("singleEdgeTerrain", singleEdgeTerrain);
    parser.get("terrainHeight", terrainHeight);
    parser.get("physicsDensity", physicsDensity);
    parser.get("surfaceParticles", surfaceParticles, kOptional);
    parser.get("weight", weight, kOptional);
    parser.get("range", range, kOptional);
    parser.get("rangeY", rangeY, kOptional);
    // Required even for a theme that wants the level's friction: such a file gives 0 or less.
    parser.get("friction", friction);
    parser.get("lightDirection", lightDirection, kOptional);
    parser.get("ambient", ambient, kOptional);
    parser.get("specular", specular, kOptional);
    parser.get("specularPower", specularPower, kOptional);
    // The default is negative, so a theme has no rain unless its file gives a density.
    parser.get("rainDensity", rainDensity, kOptional);
    parser.get("rainVel", rainVel, kOptional);
    parser.get("rainDropSize", rainDropSize, kOptional);
    parser.get("rainDropColor", rainDropColor, kOptional);
    parser.get("rainDropRoundness", rainDropRoundness, kOptional);
    parser.get("tyreTrackTexture", tyreTrackTexture, kOptional);
    parser.get("tyreTrackMaxAlpha", tyreTrackMaxAlpha, kOptional);

    // Files may give a direction of any length above 0: (3, 4) becomes (0.6, 0.8). This must
    // follow the read, or the raw length would remain.
    lightDirection = engine::normalized(lightDirection);
}
