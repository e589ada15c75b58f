/*
 * Settles the file of each part once, in the constructor, and later swaps these files onto the
 * sprites that bear the parts' names.
 */
#include "vehicles/customization/DriverPart.h"

#include "core/Utils.h"
#include "engine/io/Files.h"
#include "engine/layout/Layouts.h"

using namespace engine;

std::string getDriverImage(const std::string& driver, Rarity rarity, const std::string& part)
{
    return "textures/drivers/" + getRarityPath(rarity) + driver + "/" + driver + "_" + part + ".png";
}

DriverPart::DriverPart(const std::string& driver, Rarity itemRarity, const char* previewLayout,
                       std::initializer_list<const char*> parts)
    : Customization(driver, itemRarity), layout(previewLayout)
{
    for (const char* part : parts) {
        std::string shown = part;
        // Without a file for "arm-left", shown becomes "arm-right", but the key below stays
        // "arm-left", because applyTo looks for the sprite by that name.
        if (!files().exists(getDriverImage(driver, rarity, shown)))
            Utils::stringReplaceAll(shown, "-left", "-right");
        images[part] = getDriverImage(driver, rarity, shown);
    }
}

void DriverPart::applyTo(Node* node) const
{
    for (const auto& [part, image] : images)
        Utils::swapSprite(node, part, image);
}

Node* DriverPart::getNode() const
{
    Node* node = layouts().load(layout);
    if (node)
        applyTo(node);
    return node;
}
