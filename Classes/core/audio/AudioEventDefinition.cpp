/*
 * Fills an audio event's sound lists from JSON, one list for each parameter name; fields read with
 * kOptional have initial values in the header.
 */
#include "core/audio/AudioEventDefinition.h"

#include "core/json/JsonParser.h"

AudioEventDefinition::ParameterSoundDefinition::ParameterSoundDefinition(const nlohmann::json& json)
{
    const JsonParser parser("AudioEventDefinition::ParameterSoundDefinition", json);
    parser.get("id", id);
    // The count of 2 must match the size of the arrays, since only a bare pointer is passed.
    parser.getArray("range", 2, range.data());
    parser.getArray("volume", 2, volume.data(), kOptional);
    parser.getArray("pitch", 2, pitch.data(), kOptional);
    parser.get("oneshot", oneshot, kOptional);
    parser.get("interval", interval, kOptional);
    parser.get("probability", probability, kOptional);
    parser.get("direction", direction, kOptional);
}

AudioEventDefinition::AudioEventDefinition(const nlohmann::json& json)
{
    parseJson(json, parameters);
}
