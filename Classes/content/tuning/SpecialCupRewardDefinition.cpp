/*
 * Fills one chest's record from JSON. No key is optional, so skippable and both multipliers must
 * be written out even where they equal the defaults.
 */
#include "content/tuning/SpecialCupRewardDefinition.h"

#include "core/json/JsonParser.h"

SpecialCupRewardDefinition::SpecialCupRewardDefinition(const nlohmann::json& json)
{
    const JsonParser parser("SpecialCupRewardDefinition", json);
    parser.get("timer", timer);
    parser.get("coinRewardMultiplier", coinRewardMultiplier);
    parser.get("gemRewardMultiplier", gemRewardMultiplier);
    parser.get("skippable", skippable);
    parser.get("chestIcon", chestIcon);
    parser.get("chestImageOpen", chestImageOpen);
    parser.get("chestImageClosed", chestImageClosed);
}
