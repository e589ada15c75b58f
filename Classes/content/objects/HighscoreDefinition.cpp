/*
 * Fills the highscore sign's record from JSON; each key is optional, so a sign may lack sound or
 * effect.
 */
#include "content/objects/HighscoreDefinition.h"

#include "core/json/JsonParser.h"

HighscoreDefinition::HighscoreDefinition(const nlohmann::json& json)
{
    const JsonParser parser("HighscoreDefinition", json);
    parser.get("sound", sound, kOptional);
    parser.get("effect", effect, kOptional);
    parser.get("floater_offset", floaterOffset, kOptional);
}
