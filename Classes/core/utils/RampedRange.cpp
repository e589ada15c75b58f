/*
 * Reads the bounds from JSON, where only "start" is not optional, and a bound left out stays at
 * -1, which is unset.
 */
#include "core/utils/RampedRange.h"

#include "core/json/JsonParser.h"

RampedRange::RampedRange(const nlohmann::json& json)
{
    const JsonParser parser("RampedRange", json);
    parser.get("start", start);
    parser.get("rampStart", rampStart, kOptional);
    parser.get("rampEnd", rampEnd, kOptional);
    parser.get("end", end, kOptional);
}
