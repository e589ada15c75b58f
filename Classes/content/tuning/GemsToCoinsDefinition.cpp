/*
 * Fills a gem exchange offer from JSON; only gemAmount may be left out, and it then stays 0.
 */
#include "content/tuning/GemsToCoinsDefinition.h"

#include "core/json/JsonParser.h"

GemsToCoinsDefinition::GemsToCoinsDefinition(const nlohmann::json& json)
{
    const JsonParser parser("GemsToCoinsDefinition", json);
    parser.get("id", id);
    parser.get("gemAmount", gemAmount, kOptional);
    parser.get("gemsToCoinsConversion", gemsToCoinsConversion);
    parser.get("icon", icon);
}
