/*
 * Gathers what a driver or a vehicle can be dressed with, from folders of pictures and from the
 * vehicles' definitions, and picks prizes from it. The constructor fills the collections first and
 * then the weighted bag of prizes, which takes variants and paints only for owned vehicles. The
 * career must therefore exist before the first getInstance. Lists are made on request and hold
 * plain pointers to items that they don't own.
 */
#include "vehicles/customization/CustomizationManager.h"

#include "content/vehicles/RubeManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/json/JsonParser.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "engine/render/SpriteFrame.h"
#include "progress/PlayerInfo.h"

#include <set>

using namespace engine;

namespace {

// Indexed by the rarity's number, so it must keep the order of the enum and have a weight for each
// value. One common item weighs as much as 4 rare or 16 epic ones.
constexpr float kPrizeWeights[] = {0, 16, 4, 1}; // by rarity
const std::string kTexturesFolder = "textures/";

template <class Item>
void append(std::vector<Customization*>& list, CustomizationManager::ById<Item>& items)
{
    for (auto& [id, item] : items)
        list.push_back(&item);
}

void append(std::vector<Customization*>& list, const VehicleDefinition::Variants& variants)
{
    for (const auto& [id, variant] : variants)
        list.push_back(variant.get());
}

// A picture can be a known sprite frame or a file of its own.
bool hasImage(const std::string& name)
{
    return spriteFrames().find(name) || files().exists(name);
}

template <class Items>
std::string findDefault(const Items& items)
{
    // Takes the first default item in the collection's order; without one, the driver's part gets
    // an empty id.
    const auto item = std::ranges::find(items, Rarity::Default, [](const auto& entry) { return entry.second.rarity; });
    return item == items.end() ? "" : item->first;
}

} // namespace

// The hooks fetch the catalogue when they are called, not when they are set, so setting them
// doesn't build it and needs no career yet.
void lendLooksToCareer()
{
    PlayerInfo::fillDefaultDriver = [](DriverCustomization& driver) {
        const CustomizationManager& catalogue = *CustomizationManager::getInstance();
        driver.set_head(findDefault(catalogue.getHeads()));
        driver.set_body(findDefault(catalogue.getBodies()));
        driver.set_legs(findDefault(catalogue.getLegs()));
        driver.set_hat(findDefault(catalogue.getHats()));
    };
    PlayerInfo::spritesOfDriver = [](const DriverCustomization* driver) {
        return CustomizationManager::getInstance()->getDriverSprites(driver);
    };
    PlayerInfo::spritesOfPaint = [](const std::string& vehicleId, const std::string& part, const std::string& paintId) {
        CustomizationManager& catalogue = *CustomizationManager::getInstance();
        const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
        return catalogue.getVehiclePaintSprites(vehicleId, catalogue.getCustomization(paintId, part, vehicle));
    };
}

CustomizationManager* CustomizationManager::getInstance()
{
    static CustomizationManager instance;
    return &instance;
}

CustomizationManager::CustomizationManager()
{
    // A known file is resolved to learn where the folder really is, and its name is cut off after
    // the last slash: /data/textures/dummy.txt gives /data/textures/.
    const std::string marker = files().resolve(kTexturesFolder + "dummy.txt");
    texturesRoot = marker.substr(0, marker.rfind('/') + 1);
    for (const VehicleDefinition* vehicle : VehicleManager::getInstance()->getDefinitions())
        scanVehicle(*vehicle);
    for (const Rarity rarity : {Rarity::Default, Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        for (const std::string& name : files().list(texturesRoot + "drivers/" + getRarityPath(rarity)))
            addDriver(name, rarity);
    }
    RubeManager::getInstance()->addValue(DriverHat::kScene, parseJsonFile(DriverHat::kScene));
    initPrizes();
}

void CustomizationManager::scanVehicle(const VehicleDefinition& vehicle)
{
    for (const auto& [part, variants] : vehicle.spriteVariants) {
        for (const auto& [id, variant] : variants) {
            // The definition knows a variant only by its key. The item has to learn its id and
            // vehicle here, because listVariants, equip and the unlocks go by them.
            variant->id = id;
            variant->vehicleId = vehicle.id;
            keptVariants.push_back(variant);
        }
    }
    for (const Rarity rarity : {Rarity::Default, Rarity::Common, Rarity::Rare}) {
        for (const std::string& name : files().list(texturesRoot + "cars/" + vehicle.id + "/" + getRarityPath(rarity)))
            addVehiclePaint(vehicle.id, name, rarity);
    }
}

void CustomizationManager::addVehiclePaint(const std::string& vehicleId, const std::string& paintId, Rarity rarity)
{
    // The first paint of a name stays. Rarities are scanned upwards, so a name in both the common
    // and the rare folder remains common.
    paints[vehicleId].try_emplace(paintId, vehicleId, paintId, rarity);
}

void CustomizationManager::addDriver(const std::string& name, Rarity rarity)
{
    const auto has = [&](const char* part) { return hasImage(getDriverImage(name, rarity, part)); };
    // The torso decides whether the name is a driver at all; without it the other pictures are
    // ignored. With it, one name can yield up to four items of the same id, one for each part that
    // has a picture.
    if (!has("torso"))
        return;
    bodies.try_emplace(name, name, rarity);
    if (has("head"))
        heads.try_emplace(name, name, rarity);
    if (has("pelvis"))
        legs.try_emplace(name, name, rarity);
    if (has("hat"))
        hats.try_emplace(name, name, rarity);
}

// Items for vehicles not yet owned stay out of the bag until vehiclePurchased offers them.
void CustomizationManager::initPrizes()
{
    offer(listDriverItemsAndAttachments());
    for (const std::string& vehicleId : VehicleManager::getInstance()->getVehicleIds()) {
        if (PlayerInfo::instance->isOwnedVehicle(vehicleId))
            offer(listVariants(vehicleId));
    }
    for (const auto& [vehicleId, vehiclePaints] : paints) {
        if (PlayerInfo::instance->isOwnedVehicle(vehicleId))
            offer(listPaints(vehicleId));
    }
}

void CustomizationManager::offer(const Items& items)
{
    for (Customization* item : items)
        prizes.add(kPrizeWeights[static_cast<int>(item->rarity)], item);
}

void CustomizationManager::vehiclePurchased(const std::string& vehicleId)
{
    offer(listVariants(vehicleId));
    offer(listPaints(vehicleId));
}

CustomizationManager::Items CustomizationManager::listDriverItemsAndAttachments()
{
    Items items;
    append(items, attachments);
    append(items, hats);
    append(items, heads);
    append(items, bodies);
    append(items, legs);
    return items;
}

CustomizationManager::Items CustomizationManager::listVariants(const std::string& vehicleId)
{
    Items items;
    for (const auto& variant : keptVariants) {
        if (variant->vehicleId == vehicleId)
            items.push_back(variant.get());
    }
    return items;
}

CustomizationManager::Items CustomizationManager::listPaints(const std::string& vehicleId)
{
    Items items;
    if (const auto found = paints.find(vehicleId); found != paints.end())
        append(items, found->second);
    return items;
}

CustomizationManager::Items CustomizationManager::listAll()
{
    Items items = listDriverItemsAndAttachments();
    for (const auto& variant : keptVariants)
        items.push_back(variant.get());
    for (auto& [vehicleId, vehiclePaints] : paints)
        append(items, vehiclePaints);
    return items;
}

const CustomizationManager::ById<CarSprite>& CustomizationManager::getPaints(const std::string& vehicleId) const
{
    // The result is a reference, so a vehicle without paints needs an empty collection that
    // outlives the call.
    static const ById<CarSprite> none;
    const auto found = paints.find(vehicleId);
    return found == paints.end() ? none : found->second;
}

CarSprite* CustomizationManager::findPaint(const std::string& vehicleId, const std::string& id)
{
    ById<CarSprite>* vehiclePaints = findIn(paints, vehicleId);
    return vehiclePaints ? findIn(*vehiclePaints, id) : nullptr;
}

// Looks through the vehicle's variants for that part first, then its paints, then driver items and
// attachments. The first match wins, so a variant hides a paint of the same id. Without a vehicle
// only the last group is searched.
Customization* CustomizationManager::getCustomization(const std::string& itemId, const std::string& part,
                                                      const VehicleDefinition* vehicle)
{
    if (vehicle) {
        if (const auto variants = vehicle->spriteVariants.find(part);
            variants != vehicle->spriteVariants.end() && variants->second.contains(itemId))
            return variants->second.at(itemId).get();
        if (CarSprite* paint = findPaint(vehicle->id, itemId))
            return paint;
    }
    const Items others = listDriverItemsAndAttachments();
    const auto found = std::ranges::find(others, itemId, &Customization::id);
    return found == others.end() ? nullptr : *found;
}

bool CustomizationManager::isVehicleVariant(const std::string& vehicleId, const std::string& itemId)
{
    return findPaint(vehicleId, itemId) || std::ranges::count(listVariants(vehicleId), itemId, &Customization::id) > 0;
}

SpriteMap CustomizationManager::getDriverSprites(const DriverCustomization* driver)
{
    SpriteMap sprites;
    if (!driver)
        return sprites;
    const DriverPart* const worn[] = {findHead(driver->head()), findBody(driver->body()), findLegs(driver->legs())};
    for (const DriverPart* part : worn) {
        if (part)
            sprites.insert(part->getImages().begin(), part->getImages().end());
    }
    return sprites;
}

SpriteMap CustomizationManager::getVehiclePaintSprites(const std::string& vehicleId, const Customization* item)
{
    SpriteMap sprites;
    const CarSprite* paint = item ? findPaint(vehicleId, item->id) : nullptr;
    // A variant can have the same id as a paint, so finding a paint by id isn't enough: unless it
    // is the very item passed in, the result stays empty.
    if (!paint || paint != item)
        return sprites;
    const std::string& folder = paint->getPaintFolder();
    // Both the root and the paint's folder contain textures/, so it is cut from the folder:
    // textures/cars/jeep/rare/red/ is listed as cars/jeep/rare/red/ below the root. The stored
    // paths keep the full folder.
    for (const std::string& entry : files().list(texturesRoot + folder.substr(kTexturesFolder.size()))) {
        // The icon is for menus and the masks steer the hue shift; neither replaces a picture of
        // the vehicle.
        if (entry.ends_with(".png") && entry != "icon.png" && entry.find("_mask") == std::string::npos)
            sprites[Utils::getBaseName(entry)] = folder + entry;
    }
    return sprites;
}

Customization* CustomizationManager::unlockRandomPrize()
{
    Customization* prize = getRandomPrize();
    if (!prize) {
        log("Out of random prizes");
        return nullptr;
    }
    prize->unlock();
    // Taken out of the bag so that it can't be drawn again.
    prizes.remove(prize);
    return prize;
}

// Works on its own copy of the list, so the caller's stays whole. Rarity doesn't matter here,
// unlike in the bag: with three locked items left, the index is drawn from 0 to 2. Returns null
// when all are unlocked.
Customization* CustomizationManager::pickLocked(Items items)
{
    std::erase_if(items, [](const Customization* item) { return item->isUnlocked(); });
    return items.empty() ? nullptr : items[random(0, static_cast<int>(items.size()) - 1)];
}

Customization* CustomizationManager::getRandomHat()
{
    Items items;
    append(items, hats);
    return pickLocked(items);
}

// Variants of the chassis count as paints here, as both are stored as the choice for that part.
// The item is only picked; it is neither unlocked nor taken out of the bag.
Customization* CustomizationManager::getRandomCarPaint(const std::string& vehicleId)
{
    Items items = listPaints(vehicleId);
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    if (vehicle && vehicle->spriteVariants.contains("chassis"))
        append(items, vehicle->spriteVariants.at("chassis"));
    return pickLocked(items);
}

void CustomizationManager::unlockAll()
{
    for (Customization* item : listAll()) {
        // A default item in the career would be counted twice by the profile.
        if (!item->isUnlocked())
            item->unlock();
        // Also for items that were unlocked before, so none of the listed ones is left to win.
        prizes.remove(item);
    }
}

// Counts pairs of kind and id, as the career records unlocks. A rare paint of the same name on two
// vehicles is one entry, since unlocking either unlocks both.
int CustomizationManager::getNumCustomizations()
{
    std::set<std::pair<Unlock_Type, std::string>> findable;
    for (const Customization* item : listAll()) {
        if (item->rarity != Rarity::Default)
            findable.emplace(item->getType(), item->id);
    }
    return static_cast<int>(findable.size());
}

int CustomizationManager::getNumDefaultCustomizations()
{
    // Counts list entries, so equal ids on different vehicles are not merged here.
    return static_cast<int>(std::ranges::count(listAll(), Rarity::Default, &Customization::rarity));
}
