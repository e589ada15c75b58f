/*
 * Reads one trick level from JSON, where only tickLengthIncrease may be left out, and builds its
 * two-line text from the translated name and the total passed in.
 */
#include "race/tricks/AirtimeTrick.h"

#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

AirtimeTrick::AirtimeTrick(const nlohmann::json& json)
{
    const JsonParser parser("AirtimeTrick", json);
    parser.get("triggerTick", triggerTick);
    parser.get("text", text);
    parser.get("bonusPerTick", bonusPerTick);
    parser.get("tickLengthIncrease", tickLengthIncrease, kOptional);
}

std::string AirtimeTrick::getText(int total) const
{
    return Utils::makeString("%s\n+%d", localized(text).c_str(), total);
}
