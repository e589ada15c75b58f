/*
 * Fills a pickup's record from one JSON object, which the ObjectDefinition base reads first for
 * the look and the body.
 */
#include "content/objects/CollectibleDefinition.h"

#include "core/json/JsonParser.h"

CollectibleDefinition::CollectibleDefinition(const nlohmann::json& json) : ObjectDefinition(json)
{
    const JsonParser parser("CollectibleDefinition", json);
    parser.get("id", id);
    parser.get("sound", sound, kOptional);
    parser.get("type", type, getCollectibleType);
    parser.get("amount", amount, kOptional);
    parser.get("attachments", attachments, kOptional);
}
