/*
 * Fills an extra sprite's record from JSON; only zOrder may be left out, and it then stays 0.
 */
#include "content/objects/AdditionalSprite.h"

#include "core/json/JsonParser.h"

AdditionalSprite::AdditionalSprite(const nlohmann::json& json)
{
    const JsonParser parser("AdditionalSprite", json);
    parser.get("sprite", sprite);
    parser.get("offset", offset);
    parser.get("anchorPoint", anchorPoint);
    parser.get("zOrder", zOrder, kOptional);
}
