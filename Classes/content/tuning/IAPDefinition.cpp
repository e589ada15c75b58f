/*
 * Fills a store item's record from JSON. The id for each store is required, while an omitted
 * coinAmount or gemAmount stays 0.
 */
#include "content/tuning/IAPDefinition.h"

#include "core/json/JsonParser.h"

IAPDefinition::IAPDefinition(const nlohmann::json& json)
{
    const JsonParser parser("IAPItem", json);
    parser.get("id", id);
    parser.get("playId", playId);
    parser.get("iTunesId", iTunesId);
    parser.get("windowsStoreId", windowsStoreId);
    parser.get("name", name);
    parser.get("icon", icon);
    parser.get("coinAmount", coinAmount, kOptional);
    parser.get("gemAmount", gemAmount, kOptional);
}
