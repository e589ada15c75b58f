/*
 * Fills a liquid's look and its effect on bodies from one JSON object. The shader and the two
 * textures are required.
 */
#include "content/graphics/LiquidDefinition.h"

#include "core/json/JsonParser.h"

LiquidDefinition::LiquidDefinition(const nlohmann::json& json)
{
    const JsonParser parser("LiquidDefinition", json);
    parser.get("shader", shader);
    parser.getFile("surfaceTexture", surfaceTexture);
    parser.getFile("sideTexture", sideTexture);
    parser.get("scrollSpeed", scrollSpeed, kOptional);
    parser.getFile("splashParticles", splashParticles, kOptional);
    parser.get("splashParticleCount", splashParticleCount, kOptional);
    parser.get("velocityMul", velocityMul, kOptional);
    // Both drags and the lift start at 0, so a file must give those that it wants to act on
    // bodies.
    parser.get("angularDrag", angularDrag, kOptional);
    parser.get("linearDrag", linearDrag, kOptional);
    parser.get("lift", lift, kOptional);
    parser.get("thickness", thickness, kOptional);
    parser.get("flipVertical", flipVertical, kOptional);
}
