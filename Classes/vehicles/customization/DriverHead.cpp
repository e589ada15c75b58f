/*
 * Supplies DriverPart with a single picture, "head".
 */
#include "vehicles/customization/DriverHead.h"

#include "core/Utils.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/PlayerInfo.h"

DriverHead::DriverHead(const std::string& driver, Rarity itemRarity)
    : DriverPart(driver, itemRarity, "customization/head.csb", {"head"})
{}

void DriverHead::equip() const
{
    PlayerInfo::instance->getDriverCustomization()->set_head(id);
}

void DriverHead::applyTo(engine::Node* node) const
{
    // The constructor stores the key "head" even if the file is missing, so at() finds it.
    Utils::swapSprite(node, "headIcon", getImages().at("head"));
}
