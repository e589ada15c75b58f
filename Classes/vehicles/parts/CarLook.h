#pragma once

#include "vehicles/customization/Customization.h"

class CarSprite;
class DriverCustomization;
struct VehicleDefinition;

namespace engine {
class Sprite;
namespace rube {
struct Image;
}
} // namespace engine

// Decides which picture each image of a vehicle's scene shows, given a paint, sprite variants and a driver.
class CarLook {
public:
    using Selection = std::map<std::string, std::string>; // item ids by slot

    // From a list of VehicleCustomization.
    template <class Pairs>
    static Selection selectionOf(const Pairs& pairs)
    {
        Selection selection;
        for (const auto& pair : pairs)
            selection[pair.id()] = pair.value();
        return selection;
    }

    // Ids that the catalogue lacks are ignored. The driver may be null.
    CarLook(const VehicleDefinition& vehicle, Selection selected, const DriverCustomization* driver);

    bool selects(const std::string& slot) const { return selection.contains(slot); }
    // Empty when nothing replaces the image's own file.
    std::string findFile(const engine::rube::Image& image) const;
    // Shifts the hues of a sprite that shows that file, if the paint does so.
    void applyPaint(engine::Sprite* sprite, const std::string& file, const engine::rube::Image& image) const;

    // Placed on its body, but not yet scaled. Blank when the file is missing.
    static engine::Sprite* createSprite(const std::string& file, const engine::rube::Image& image);

private:
    const std::string* findPaintFile(const engine::rube::Image& image) const;

    const VehicleDefinition& definition;
    Selection selection;
    SpriteMap driverSprites;
    const CarSprite* paint = nullptr;
    SpriteMap paintSprites;
};
