#pragma once

#include "content/RecordList.h"
#include "content/vehicles/AttachmentSlot.h"
#include "content/vehicles/VehicleBoostDefinition.h"
#include "content/vehicles/VehicleExhaustDefinition.h"
#include "content/vehicles/VehicleUpgradeDefinition.h"
#include "engine/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CarSprite;

// One file of json/vehicles/.
struct VehicleDefinition {
    using Variants = std::map<std::string, std::shared_ptr<CarSprite>>; // by variant id
    using ByPart = std::map<std::string, std::string>;

    // Makes a sprite variant from its entry in "spriteVariants". The variants are customisations of the vehicles'
    // layer, which fills this in at launch; without it no variant is read.
    static inline std::function<std::shared_ptr<CarSprite>(const nlohmann::json& entry)> readSpriteVariant;

    explicit VehicleDefinition(const nlohmann::json& json);

    // Null when the vehicle has no such upgrade.
    VehicleUpgradeDefinition* getUpgradeDefinition(const std::string& upgradeId) const;
    // The image of the variant that is selected for a part, else the part's default image, else the empty text.
    // Defined beside the variants, in vehicles/.
    std::string getSprite(const std::string& part, const ByPart& selected, const ByPart& defaults) const;
    std::string getLocalizedName() const;
    std::string getLocalizedDescription() const;

    std::string id;
    std::string name;                 // localisation key
    std::string description = "TODO"; // localisation key
    std::string vehicleIcon;
    std::string rubeFile; // the physics scene, below json/vehicles/
    std::string engineSound;
    std::string turboSound;
    std::string turboFlutterSound;
    std::string impactSound;
    std::string hornSound;
    float fuelTank = 40;
    float vehicleUnlockRank = 0; // 0 or less: unlocked from the start
    int numTyreTracks = 2;
    std::string shadowTexture;
    float shadowLength = 3; // metres
    float airTurnRate = 20;
    float maxAngularVelocity = 1;
    float rpmScale = 1;
    std::vector<AttachmentSlot> attachments;
    RecordList<VehicleUpgradeDefinition> upgrades;
    std::map<std::string, Variants> spriteVariants; // by part
    VehicleBoostDefinition boost;
    VehicleExhaustDefinition exhaust;
    engine::Vec2 nameFloaterOffset{0, 2}; // metres
    float revModeCoeff = 1;
    int baseCCvalue = 0;

private:
    void readSpriteVariants(const nlohmann::json& byPart);
};
