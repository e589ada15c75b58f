/*
 * Loads the vehicles that GameData lists, keeps them in load order with an index by id, and rates
 * a vehicle from its installed upgrades. The first getInstance call runs init. The careerAnswers
 * hooks pass on unlocks and answer for debug mode; each is tested before its call, so either may
 * be unset.
 */
#include "content/vehicles/VehicleManager.h"

#include "content/CareerAnswers.h"
#include "content/ContentFolders.h"
#include "content/GameData.h"
#include "core/json/JsonParser.h"
#include "core/utils/Saturate.h"
#include "engine/protobuf/dnw2_messages.pb.h"

#include <algorithm>

namespace {

constexpr int kPlayableVehicles = 9;
constexpr double kRatingPerPoint = 10;
// A status may come from another player, and its level may be anything.
constexpr int kHighestRatedLevel = 1000;

} // namespace

VehicleManager* VehicleManager::getInstance()
{
    static VehicleManager instance;
    return &instance;
}

VehicleManager::VehicleManager()
{
    init();
}

void VehicleManager::init()
{
    for (const std::string& file : GameData::getInstance()->vehicles) {
        VehicleDefinition* vehicle = definitions.emplace(parseJsonFile(kVehiclesFolder + file));
        // If an id repeats, the map points to the later vehicle while the list keeps both.
        definitionsById[vehicle->id] = vehicle;
        if (vehicle->vehicleUnlockRank <= 0 && careerAnswers.vehicleUnlocked) {
            // A reload comes through here too, so the hook can be told of the same vehicle more
            // than once.
            careerAnswers.vehicleUnlocked(vehicle->id);
        }
    }
}

void VehicleManager::reload()
{
    cleanup();
    init();
}

void VehicleManager::cleanup()
{
    // The map holds bare pointers to the list's records, so it is emptied first and never refers
    // to a destroyed one.
    definitionsById.clear();
    definitions.clear();
}

std::vector<std::string> VehicleManager::getVehicleIds() const
{
    std::vector<std::string> ids;
    for (const VehicleDefinition* vehicle : definitions) {
        ids.push_back(vehicle->id);
    }
    return ids;
}

VehicleDefinition* VehicleManager::getDefinition(unsigned index) const
{
    return index < definitions.size() ? definitions[index] : nullptr;
}

VehicleDefinition* VehicleManager::getDefinition(const std::string& id) const
{
    const auto found = definitionsById.find(id);
    return found == definitionsById.end() ? nullptr : found->second;
}

bool VehicleManager::canPlayVehicle(int index) const
{
    return index < kPlayableVehicles || (careerAnswers.debugMode && careerAnswers.debugMode());
}

int VehicleManager::getVehicleCC(const VehicleStatus& status) const
{
    const VehicleDefinition* vehicle = getDefinition(status.vehicleid());
    if (!vehicle) {
        return 0;
    }
    int points = 0;
    for (const UpgradeStatus& installed : status.upgrades()) {
        const VehicleUpgradeDefinition* upgrade = vehicle->getUpgradeDefinition(installed.upgradeid());
        // Level 0 counts too: an installed level of 2 with values 1, 2 and 3 adds 6 points, and a
        // base of 100 then rates 100 + 10 * 6 = 160. An unknown upgrade or a negative level adds
        // nothing.
        for (int level = 0; upgrade && level <= std::min(installed.level(), kHighestRatedLevel); ++level) {
            points = saturateToInt(points + upgrade->upgradePValues[level]);
        }
    }
    // The factor is a double, so the product cannot overflow an int before it is saturated.
    return saturateToInt(vehicle->baseCCvalue + kRatingPerPoint * points);
}
