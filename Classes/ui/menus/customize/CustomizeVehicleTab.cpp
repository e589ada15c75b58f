/*
 * Lists a vehicle's body kits, paints and tyres, and applies a tapped one to the preview car and
 * to the player's customization of that vehicle. That customization maps a slot to the id of its
 * item. Building the page only reads it to mark the equipped cells; setVariant and setVehiclePaint
 * change the sprites and then write the new id.
 */
#include "ui/menus/customize/CustomizeVehicleTab.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "engine/scene/Sprite.h"
#include "progress/PlayerInfo.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

// Paints are kept in the same slot as body kits.
constexpr const char* kChassis = "chassis";

// The part keeps its width on screen.
void restyle(Sprite* sprite, const std::string& image, const CarSprite* paint)
{
    // Measured before the image changes. A sprite 200 wide at scale 0.5 covers 100 points; if the
    // new image is 400 wide, the scale becomes 100 / 400 = 0.25.
    const float width = sprite->getContentSize().width * sprite->getScaleX();
    Utils::setTextureOrFrame(sprite, image);
    if (paint)
        paint->applyTransform(sprite, image);
    // An image of no width would make this divide by zero, so the scale is then left as it is. The
    // scale is the same on both axes, so the height follows the new image's proportions.
    if (sprite->getContentSize().width > 0)
        sprite->setScale(width / sprite->getContentSize().width);
    sprite->setVisible(true);
}

} // namespace

bool CustomizeVehicleTab::init(VehicleDefinition* definition, PlayerCar* car)
{
    setName("vehiclePage");
    vehicle = definition;
    previewCar = car;
    // Without a car there is nothing to restyle, so the page fails before it builds a grid.
    if (!car || !initGrid("CustomizeVehicleTab.csb"))
        return false;
    showVariants(kChassis, localized("BODY KITS"));
    showVariants("wheel", localized("TIRES"));
    return true;
}

// A slot that was never changed holds the stock item.
bool CustomizeVehicleTab::isEquipped(const std::string& slot, const Customization& item) const
{
    // With a paint's id in the chassis slot, no body kit matches, and the other way round.
    const auto& equipped = PlayerInfo::instance->getCarCustomization(vehicle->id);
    return equipped.contains(slot) ? equipped.at(slot) == item.id : item.rarity == Rarity::Default;
}

// A vehicle with no variants for the part still gets the header and, for the chassis, its paints.
// Kits and paints join the same group, so choosing one deselects the other.
void CustomizeVehicleTab::showVariants(const std::string& part, const std::string& header)
{
    insertHeader(header);
    if (const auto variants = vehicle->spriteVariants.find(part); variants != vehicle->spriteVariants.end()) {
        for (const auto& [id, item] : variants->second)
            addItem(part, item.get(), isEquipped(part, *item),
                    [this, part, variant = item] { setVariant(part, variant.get()); });
    }
    if (part != kChassis)
        return;
    for (const auto& [id, item] : CustomizationManager::getInstance()->getPaints(vehicle->id))
        addItem(part, &item, isEquipped(part, item), [this, paint = &item] { setVehiclePaint(vehicle->id, paint); });
}

void CustomizeVehicleTab::showAttachments(const AttachmentSlot& slot)
{
    insertHeader(localized("ATTACHMENTS"));
    addNone(slot.id, [=, this] {
        previewCar->removeAttachment(slot.id);
        setAttachment(slot, "");
    });
    for (const auto& [id, item] : CustomizationManager::getInstance()->getAttachments()) {
        if (item.slot != slot.id)
            continue;
        addItem(slot.id, &item, isEquipped(slot.id, item), [this, slot, attachment = &item] {
            previewCar->addAttachment(attachment->definition, slot.id, slot.node, slot.offset);
            setAttachment(slot, attachment->id);
        });
    }
}

// Several parts can share a sprite name, and all that match are restyled. The null paint means
// that no transform is applied.
void CustomizeVehicleTab::setVariant(const std::string& part, const CarSprite* item)
{
    for (const CarPartInfo* carPart : previewCar->getCarPartsBySpriteName(part))
        restyle(carPart->sprite, item->texture, nullptr);
    PlayerInfo::instance->getCarCustomization(vehicle->id)[part] = item->id;
}

// A paint can replace several image files, each with its own replacement, so parts are looked up
// by file here and not by name.
void CustomizeVehicleTab::setVehiclePaint(const std::string& vehicleId, const CarSprite* paint)
{
    for (const auto& [file, replacement] :
         CustomizationManager::getInstance()->getVehiclePaintSprites(vehicleId, paint)) {
        for (const CarPartInfo* carPart : previewCar->getCarPartsBySpriteFile(file))
            restyle(carPart->sprite, replacement, paint);
    }
    // Overwrites the id of a body kit chosen before, as both live in this slot.
    PlayerInfo::instance->getCarCustomization(vehicleId)[kChassis] = paint->id;
}

void CustomizeVehicleTab::setAttachment(const AttachmentSlot& slot, const std::string& id)
{
    auto& equipped = PlayerInfo::instance->getCarCustomization(vehicle->id);
    if (id.empty())
        equipped.erase(slot.id);
    else
        equipped[slot.id] = id;
}
