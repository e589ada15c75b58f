/*
 * Holds what all items share: names for rarities and kinds, the career's record of unlocks, and
 * the price. The record is kept by kind and id, so items that agree in both are unlocked together.
 * Default items are answered for without asking the career.
 */
#include "vehicles/customization/Customization.h"

#include "content/Economy.h"
#include "content/EnumNames.h"
#include "core/json/JsonParser.h"
#include "progress/PlayerInfo.h"

namespace {

const EnumNames<Rarity>& rarityNames()
{
    static const EnumNames<Rarity> names{"Rarity", {"default", "common", "rare", "epic"}};
    return names;
}

} // namespace

Rarity getRarity(const std::string& text)
{
    return rarityNames().parse(text);
}

const std::string& enumToString(Rarity value)
{
    return rarityNames().print(value);
}

std::string getRarityPath(Rarity value)
{
    return enumToString(value) + "/";
}

const std::string& enumToString(Unlock_Type value)
{
    static const EnumNames<Unlock_Type> names{
        "Unlock_Type", {"driver_head", "driver_body", "driver_legs", "car_attachment", "driver_hat", "car_sprite"}};
    return names.print(value);
}

Customization::Customization(const nlohmann::json& json)
{
    // A missing rarity leaves Default. The id isn't read here, so whoever builds the item this way
    // has to set it.
    const JsonParser parser("Customization", json);
    parser.get("rarity", rarity, getRarity, kOptional);
    parser.get("name", name);
}

void Customization::unlock() const
{
    PlayerInfo::instance->addUnlock(getType(), id);
}

bool Customization::isUnlocked() const
{
    return rarity == Rarity::Default || PlayerInfo::instance->isUnlocked(getType(), id);
}

int Customization::getUnlockState() const
{
    return rarity == Rarity::Default ? 0 : static_cast<int>(PlayerInfo::instance->getUnlockState(getType(), id));
}

int Customization::price() const
{
    // Grows with the rarity's number: at a factor of 100, default items cost 0, common 100, rare
    // 200 and epic 300.
    return Economy::getInstance()->customizationPriceFactor * static_cast<int>(rarity);
}
