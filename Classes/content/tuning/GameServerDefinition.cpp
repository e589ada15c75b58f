/*
 * Fills a server address from JSON, which must name the port even if it is 80.
 */
#include "content/tuning/GameServerDefinition.h"

#include "core/json/JsonParser.h"

GameServerDefinition::GameServerDefinition(const nlohmann::json& json)
{
    const JsonParser parser("GameServerDefinition", json);
    parser.get("host", host);
    parser.get("port", port);
}
