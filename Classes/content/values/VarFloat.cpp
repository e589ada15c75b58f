/*
 * Reads a middle value and a spread from JSON and draws numbers between value - var and value +
 * var.
 */
#include "content/values/VarFloat.h"

#include "core/Utils.h"
#include "core/json/JsonParser.h"

VarFloat::VarFloat(const nlohmann::json& json)
{
    const JsonParser parser("VarFloat", json);
    parser.get("value", value);
    parser.get("var", var);
}

float VarFloat::getVar(int seed) const
{
    Utils::Random random = seed == -1 ? Utils::Random() : Utils::Random(seed);
    return value + var * random(-1.0f, 1.0f);
}
