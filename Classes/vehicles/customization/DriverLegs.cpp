/*
 * Hands DriverPart the seven sprite names from pelvis to feet, and equips by writing the id into
 * the career's driver customization.
 */
#include "vehicles/customization/DriverLegs.h"

#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/PlayerInfo.h"

DriverLegs::DriverLegs(const std::string& driver, Rarity itemRarity)
    : DriverPart(
          driver, itemRarity, "customization/legs.csb",
          {"pelvis", "upperleg-right", "upperleg-left", "lowerleg-right", "lowerleg-left", "foot-right", "foot-left"})
{}

void DriverLegs::equip() const
{
    PlayerInfo::instance->getDriverCustomization()->set_legs(id);
}
