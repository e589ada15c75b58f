/*
 * Works out which file replaces each image of a vehicle's scene. The constructor collects the
 * sprites of the driver and of the paint; after that, findFile() asks the paint first and falls
 * back on the definition's choice among variants and driver. applyPaint() repeats the paint
 * lookup, so the paint transforms only those images that it replaces itself.
 */
#include "vehicles/parts/CarLook.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/render/DepthSprite.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/RubeJson.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

CarLook::CarLook(const VehicleDefinition& vehicle, Selection selected, const DriverCustomization* driver)
    : definition(vehicle), selection(std::move(selected))
{
    CustomizationManager& catalogue = *CustomizationManager::getInstance();
    driverSprites = catalogue.getDriverSprites(driver);
    // Has to be read before the erase below, which may drop the paint's id.
    if (const auto chosen = selection.find("chassis"); chosen != selection.end())
        paint = catalogue.findPaint(vehicle.id, chosen->second);
    paintSprites = catalogue.getVehiclePaintSprites(vehicle.id, paint);
    // A paint is no variant of the chassis, and one that has gone must not make the chassis invisible.
    if (!vehicle.spriteVariants.contains("chassis"))
        selection.erase("chassis");
}

const std::string* CarLook::findPaintFile(const rube::Image& image) const
{
    // The base name of the file takes precedence over the image's name if the paint has both.
    for (const std::string& key : {Utils::getBaseName(image.file), image.name}) {
        if (const auto found = paintSprites.find(key); found != paintSprites.end())
            return &found->second;
    }
    return nullptr;
}

std::string CarLook::findFile(const rube::Image& image) const
{
    const std::string* painted = findPaintFile(image);
    return painted ? *painted : definition.getSprite(image.name, selection, driverSprites);
}

void CarLook::applyPaint(Sprite* sprite, const std::string& file, const rube::Image& image) const
{
    // A hit implies that paint is not null, since without a paint there are no paint sprites.
    if (findPaintFile(image))
        paint->applyTransform(sprite, file);
}

Sprite* CarLook::createSprite(const std::string& file, const rube::Image& image)
{
    Sprite* sprite = make<DepthSprite>();
    sprite->setImage(file);
    sprite->setPosition(toVec2(image.center));
    sprite->setRotation(toNodeRotation(image.angle));
    sprite->setFlippedX(image.flip);
    return sprite;
}
