/*
 * Reads the boost flame's settings from JSON; only the offset is required, and other fields keep
 * their defaults when absent.
 */
#include "content/vehicles/VehicleBoostDefinition.h"

#include "core/json/JsonParser.h"

VehicleBoostDefinition::VehicleBoostDefinition(const nlohmann::json& json)
{
    const JsonParser parser("VehicleBoostDefinition", json);
    parser.getFile("file", file, kOptional);
    parser.get("offset", offset);
    parser.get("behindCar", behindCar, kOptional);
    parser.get("node", node, kOptional);
}
