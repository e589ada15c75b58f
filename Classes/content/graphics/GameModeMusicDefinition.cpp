/*
 * Takes the whole JSON value as the track map, without a wrapping key.
 */
#include "content/graphics/GameModeMusicDefinition.h"

#include "core/json/JsonParser.h"

GameModeMusicDefinition::GameModeMusicDefinition(const nlohmann::json& json)
{
    parseJson(json, tracks);
}
