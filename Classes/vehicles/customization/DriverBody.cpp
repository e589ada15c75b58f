/*
 * Hands DriverPart the five sprite names of a torso with its arms, and equips by writing the id
 * into the career's driver customization.
 */
#include "vehicles/customization/DriverBody.h"

#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/PlayerInfo.h"

DriverBody::DriverBody(const std::string& driver, Rarity itemRarity)
    : DriverPart(driver, itemRarity, "customization/body.csb",
                 {"torso", "upperarm-right", "upperarm-left", "arm-right", "arm-left"})
{}

void DriverBody::equip() const
{
    PlayerInfo::instance->getDriverCustomization()->set_body(id);
}
