#include "core/audio/AudioEventDefinition.h"

#include "core/json/JsonParser.h"

AudioEventDefinition::ParameterSoundDefinition::ParameterSoundDefinition(const Json& json)
{
    const JsonParser parser("AudioEventDefinition::ParameterSoundDefinition", json);
    parser.get("id", id);
    parser.getArray("range", 2, range.data());
    parser.getArray("volume", 2, volume.data(), JsonParser::kOptional);
    parser.getArray("pitch", 2, pitch.data(), JsonParser::kOptional);
    parser.get("oneshot", oneshot, JsonParser::kOptional);
    parser.get("interval", interval, JsonParser::kOptional);
    parser.get("probability", probability, JsonParser::kOptional);
    parser.get("direction", direction, JsonParser::kOptional);
}
