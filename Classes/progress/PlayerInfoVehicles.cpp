// Vehicles, their upgrades and their looks.

#include "content/Economy.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/AdManager.h"
#include "progress/PlayerInfo.h"
#include "progress/Rows.h"

namespace {

// Level 0 is the first level, not a missing upgrade: sumPValues already counts the value at index
// 0 for it. The row belongs to the vehicle message, and the returned pointer is only borrowed.
UpgradeStatus* addUpgrade(VehicleStatus& vehicle, const std::string& upgradeId)
{
    UpgradeStatus* upgrade = vehicle.add_upgrades();
    upgrade->set_upgradeid(upgradeId);
    upgrade->set_level(0);
    upgrade->set_maxlevel(0);
    return upgrade;
}

// Type and id must both match, so the same id can be unlocked separately under two types.
Unlock* findUnlock(const GameStatus& career, Unlock_Type type, const std::string& id)
{
    const auto matches = [&](const Unlock& unlock) { return unlock.type() == type && unlock.id() == id; };
    return findRow(career.unlocks(), matches, true);
}

} // namespace

// Can be null; getCurrentVehicleStatus and getCarCustomization both check for that.
VehicleDefinition* PlayerInfo::getSelectedVehicle() const
{
    return VehicleManager::getInstance()->getDefinition(static_cast<unsigned>(selectedCar));
}

VehicleStatus* PlayerInfo::getVehicleStatus(const std::string& vehicleId) const
{
    return findRow(gameStatus->vehiclestatus(), &VehicleStatus::vehicleid, vehicleId);
}

// Null in two cases: no vehicle is selected, or the selected one has no row in the career.
VehicleStatus* PlayerInfo::getCurrentVehicleStatus() const
{
    const VehicleDefinition* vehicle = getSelectedVehicle();
    return vehicle ? getVehicleStatus(vehicle->id) : nullptr;
}

void PlayerInfo::vehiclePurchased(const std::string& vehicleId)
{
    // Keeps a repeated purchase from adding a second row and a second achievement step.
    if (isOwnedVehicle(vehicleId))
        return;
    VehicleStatus* status = gameStatus->add_vehiclestatus();
    status->set_vehicleid(vehicleId);
    // Called for its side effect: it creates the empty stats message inside the new row.
    status->mutable_vehiclestats();
    // A vehicle without a definition still gets its row, only without upgrades; getUpgradeStatus
    // can add those later.
    if (const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId)) {
        for (const VehicleUpgradeDefinition* upgrade : vehicle->upgrades)
            addUpgrade(*status, upgrade->id);
    }
    addAchievementSteps(AchievementId::AllVehicles, 1);
    changed();
}

void PlayerInfo::vehicleUnlocked(const std::string& vehicleId)
{
    addOnce(*gameStatus->mutable_unlockedvehicles(), vehicleId);
}

bool PlayerInfo::isUnlockedVehicle(const std::string& vehicleId) const
{
    return containsId(gameStatus->unlockedvehicles(), vehicleId);
}

// Null only when the vehicle has no row. A missing upgrade is added at level 0, so this lookup,
// and getUpgradeLevel through it, can change the career.
UpgradeStatus* PlayerInfo::getUpgradeStatus(const std::string& vehicleId, const std::string& upgradeId)
{
    VehicleStatus* vehicle = getVehicleStatus(vehicleId);
    if (!vehicle)
        return nullptr;
    if (UpgradeStatus* upgrade = findRow(vehicle->upgrades(), &UpgradeStatus::upgradeid, upgradeId))
        return upgrade;
    engine::log("Upgrade %s status not found for vehicle %s, creating empty status", upgradeId.c_str(),
                vehicleId.c_str());
    return addUpgrade(*vehicle, upgradeId);
}

int PlayerInfo::getUpgradeLevel(const std::string& vehicleId, const std::string& upgradeId)
{
    const UpgradeStatus* upgrade = getUpgradeStatus(vehicleId, upgradeId);
    return upgrade ? upgrade->level() : 0;
}

// Uses findRow rather than getUpgradeStatus, so asking adds no rows, and an upgrade without a row
// counts as not bought. Levels start at 0, so an upgrade with maxLevels 5 is complete at maxlevel
// 4.
bool PlayerInfo::isVehicleFullyUpgraded(const std::string& vehicleId) const
{
    const VehicleStatus* status = getVehicleStatus(vehicleId);
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    return status && vehicle && std::ranges::all_of(vehicle->upgrades, [&](const VehicleUpgradeDefinition* upgrade) {
               const UpgradeStatus* bought = findRow(status->upgrades(), &UpgradeStatus::upgradeid, upgrade->id);
               return bought && bought->maxlevel() >= upgrade->maxLevels - 1;
           });
}

// The member pointer chooses between the level in use and the highest one bought, so both public
// sums share this loop.
int PlayerInfo::sumPValues(const std::string& vehicleId, int (UpgradeStatus::*topLevel)() const) const
{
    const VehicleStatus* status = getVehicleStatus(vehicleId);
    const VehicleDefinition* vehicle = VehicleManager::getInstance()->getDefinition(vehicleId);
    if (!status || !vehicle)
        return 0;
    float sum = 0;
    for (const UpgradeStatus& installed : status->upgrades()) {
        const VehicleUpgradeDefinition* upgrade = vehicle->getUpgradeDefinition(installed.upgradeid());
        // Adds the values of all levels up to and including the top one. With values 10, 20 and
        // 30, level 1 gives 10 + 20 = 30. The maxLevels bound keeps a stored level above the
        // definition from reading past its values, and an upgrade without a definition adds
        // nothing.
        for (int level = 0; upgrade && level <= (installed.*topLevel)() && level < upgrade->maxLevels; ++level)
            sum += upgrade->upgradePValues[level];
    }
    return saturateToInt(sum);
}

int PlayerInfo::getVehiclePValue(const std::string& vehicleId) const
{
    return sumPValues(vehicleId, &UpgradeStatus::level);
}

int PlayerInfo::getVehicleMaxPValue(const std::string& vehicleId) const
{
    return sumPValues(vehicleId, &UpgradeStatus::maxlevel);
}

// Both conditions must hold: a video ad is ready and the stored waiting time is over.
bool PlayerInfo::isFreeUpgradeAvailable() const
{
    return AdManager::getInstance()->hasVideoAdsAvailable(VideoGroup::FreeUpgrade) &&
           Utils::getTimeStampNow() >= gameStatus->nextfreeupgradetimestamp();
}

void PlayerInfo::resetFreeUpgrade()
{
    // The first wait has its own length, recognised by the timestamp never having been set, so the
    // field must be tested before it is written. At time 1000 a wait of 300 stores 1300.
    const Economy& economy = *Economy::getInstance();
    const int wait =
        gameStatus->has_nextfreeupgradetimestamp() ? economy.freeUpgradeTime : economy.firstFreeUpgradeTime;
    gameStatus->set_nextfreeupgradetimestamp(addSaturated(wait, Utils::getTimeStampNow()));
}

// For a career without a whole driver, once there is a catalogue to take one from.
void PlayerInfo::setDefaultDriver()
{
    // IsInitialized tests the required protobuf fields, so a driver that lacks one is filled as
    // well as an absent one.
    if (!catalogueReady || gameStatus->driver().IsInitialized())
        return;
    fillDefaultDriver(*gameStatus->mutable_driver());
}

// Fills in the default first, but until the catalogue is ready the driver returned may still be
// incomplete.
DriverCustomization* PlayerInfo::getDriverCustomization()
{
    setDefaultDriver();
    return gameStatus->mutable_driver();
}

PlayerInfo::StringMap& PlayerInfo::getCarCustomization()
{
    const VehicleDefinition* vehicle = getSelectedVehicle();
    return getCarCustomization(vehicle ? vehicle->id : "");
}

PlayerInfo::StringMap PlayerInfo::getDriverSprites()
{
    return spritesOfDriver(getDriverCustomization());
}

PlayerInfo::StringMap PlayerInfo::getVehicleSprites(const std::string& vehicleId)
{
    const StringMap& slots = getCarCustomization(vehicleId);
    const auto paint = slots.find("chassis");
    // Only the chassis slot leads to sprites here; without one the map is empty.
    if (paint == slots.end())
        return {};
    return spritesOfPaint(vehicleId, paint->first, paint->second);
}

void PlayerInfo::addUnlock(Unlock_Type type, const std::string& id)
{
    // An existing unlock keeps its state, so one already shown does not become new again.
    if (findUnlock(*gameStatus, type, id))
        return;
    Unlock* unlock = gameStatus->add_unlocks();
    unlock->set_type(type);
    unlock->set_id(id);
    unlock->set_unlockstate(kUnlockNew);
    changed();
}

int PlayerInfo::getUnlockState(Unlock_Type type, const std::string& id) const
{
    const Unlock* unlock = findUnlock(*gameStatus, type, id);
    return unlock ? unlock->unlockstate() : kNotUnlocked;
}

void PlayerInfo::newUnlockShown(Unlock_Type type, const std::string& id)
{
    // An id that was never unlocked is ignored: no row is added and no change is announced.
    if (Unlock* unlock = findUnlock(*gameStatus, type, id)) {
        unlock->set_unlockstate(kUnlockShown);
        changed();
    }
}
