/*
 * Describes a hat as a breakable physics attachment and builds its preview, both from the same
 * scene file, with the driver's own picture.
 */
#include "vehicles/customization/DriverHat.h"

#include "core/Utils.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/PlayerInfo.h"
#include "vehicles/customization/DriverPart.h"

DriverHat::DriverHat(const std::string& driver, Rarity itemRarity)
    : Customization(driver, itemRarity), image(getDriverImage(driver, itemRarity, "hat"))
{
    definition.type = AttachmentType::PhysicsObject;
    definition.source = kScene;
    definition.rootBody = "hat";
    definition.breakable = true;
    definition.rotate = true;
}

engine::Node* DriverHat::getNode() const
{
    engine::Node* node = Utils::createRubeSprites(kScene);
    // The scene is the same for each hat, so without this swap the previews would all look alike.
    Utils::swapSprite(node, "hat", image);
    return node;
}

void DriverHat::equip() const
{
    PlayerInfo::instance->getDriverCustomization()->set_hat(id);
}
