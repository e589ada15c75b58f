#pragma once

#include "content/WeightedList.h"
#include "vehicles/customization/CarAttachment.h"
#include "vehicles/customization/CarSprite.h"
#include "vehicles/customization/DriverBody.h"
#include "vehicles/customization/DriverHat.h"
#include "vehicles/customization/DriverHead.h"
#include "vehicles/customization/DriverLegs.h"

#include <memory>
#include <vector>

class DriverCustomization;
struct VehicleDefinition;

// The catalogue of drivers, hats and paints, which it finds by their folders under textures/, and the prizes among
// them. It is built on first use, which must come after the career and the vehicles.
// Gives the career (PlayerInfo) its ways to the catalogue. The application calls it when it starts.
void lendLooksToCareer();

class CustomizationManager {
public:
    template <class Item>
    using ById = std::map<std::string, Item>;

    static CustomizationManager* getInstance();

    // A driver's head, body, legs and hat share one id.
    const ById<DriverHead>& getHeads() const { return heads; }
    const ById<DriverBody>& getBodies() const { return bodies; }
    const ById<DriverLegs>& getLegs() const { return legs; }
    const ById<DriverHat>& getHats() const { return hats; }
    const ById<CarAttachment>& getAttachments() const { return attachments; }
    const ById<CarSprite>& getPaints(const std::string& vehicleId) const;

    // Each is null for an unknown id.
    DriverHead* findHead(const std::string& id) { return findIn(heads, id); }
    DriverBody* findBody(const std::string& id) { return findIn(bodies, id); }
    DriverLegs* findLegs(const std::string& id) { return findIn(legs, id); }
    DriverHat* findHat(const std::string& id) { return findIn(hats, id); }
    CarAttachment* findAttachment(const std::string& id) { return findIn(attachments, id); }
    CarSprite* findPaint(const std::string& vehicleId, const std::string& id);
    // The first of: the part's variant, the vehicle's paint, an attachment, a hat, a head, a body, legs.
    Customization* getCustomization(const std::string& itemId, const std::string& part,
                                    const VehicleDefinition* vehicle);
    // One of its sprite variants or paints.
    bool isVehicleVariant(const std::string& vehicleId, const std::string& itemId);

    // Empty for null.
    SpriteMap getDriverSprites(const DriverCustomization* driver);
    // By the base name of the file that each replaces. Empty for anything but one of the vehicle's paints.
    SpriteMap getVehiclePaintSprites(const std::string& vehicleId, const Customization* paint);

    // By rarity; it may be unlocked already. Each of these is null when there is nothing to give.
    Customization* getRandomPrize() const { return prizes.randomPick(); }
    Customization* unlockRandomPrize();
    // Among the locked ones, all equally likely.
    Customization* getRandomHat();
    Customization* getRandomCarPaint(const std::string& vehicleId);
    // Makes its variants and paints prizes.
    void vehiclePurchased(const std::string& vehicleId);
    void unlockAll();

    // Those that can be found, each kind and id once, as the career keeps them.
    int getNumCustomizations();
    int getNumDefaultCustomizations();

private:
    using Items = std::vector<Customization*>;

    template <class Item>
    static Item* findIn(ById<Item>& items, const std::string& id)
    {
        const auto found = items.find(id);
        return found == items.end() ? nullptr : &found->second;
    }

    CustomizationManager();
    void scanVehicle(const VehicleDefinition& vehicle);
    void addVehiclePaint(const std::string& vehicleId, const std::string& paintId, Rarity rarity);
    void addDriver(const std::string& name, Rarity rarity);
    void initPrizes();
    void offer(const Items& items);
    Items listDriverItemsAndAttachments();
    Items listVariants(const std::string& vehicleId);
    Items listPaints(const std::string& vehicleId);
    Items listAll();
    Customization* pickLocked(Items items);

    std::map<std::string, ById<CarSprite>> paints; // by vehicle
    ById<CarAttachment> attachments;               // none ship
    ById<DriverHat> hats;
    ById<DriverHead> heads;
    ById<DriverBody> bodies;
    ById<DriverLegs> legs;
    Utils::Random random;
    WeightedList<Customization*> prizes{&random};
    // A prize outlives its vehicle's definition when the content is read again.
    std::vector<std::shared_ptr<CarSprite>> keptVariants;
    std::string texturesRoot;
};
