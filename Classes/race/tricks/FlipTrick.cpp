/*
 * Reads a flip trick from JSON and builds its text, which gets a second line with the coins only
 * if the reward is at least 1.
 */
#include "race/tricks/FlipTrick.h"

#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/json/JsonParser.h"

FlipTrick::FlipTrick(const nlohmann::json& json)
{
    const JsonParser parser("FlipTrick", json);
    parser.get("text", text);
    parser.get("coinReward", coinReward);
}

std::string FlipTrick::getText(int /*count*/) const
{
    return coinReward < 1 ? localized(text) : Utils::makeString("%s\n+%d", localized(text).c_str(), coinReward);
}
