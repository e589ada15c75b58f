/*
 * Reads the exhaust's settings from JSON. Only the offset is required: an entry with nothing else
 * keeps the particle limits of 16 and 100 and a scale of 1.
 */
#include "content/vehicles/VehicleExhaustDefinition.h"

#include "core/json/JsonParser.h"

VehicleExhaustDefinition::VehicleExhaustDefinition(const nlohmann::json& json)
{
    const JsonParser parser("VehicleExhaustDefinition", json);
    parser.getFile("file", file, kOptional);
    parser.get("offset", offset);
    parser.get("node", node, kOptional);
    parser.get("angle", angle, kOptional);
    parser.get("minParticles", minParticles, kOptional);
    parser.get("maxParticles", maxParticles, kOptional);
    parser.get("life", life, kOptional);
    parser.get("scale", scale, kOptional);
}
