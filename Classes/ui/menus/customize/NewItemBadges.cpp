/*
 * Counts the unlocks still marked as new and writes the counts to the badges of the customise
 * button and its scene's two tabs. The refresh functions recount from the player's game status,
 * while markSeen only takes one off for a single item. No count is kept here: the state lives in
 * PlayerInfo and NotificationManager.
 */
#include "ui/menus/customize/NewItemBadges.h"

#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/NotificationManager.h"
#include "progress/PlayerInfo.h"
#include "vehicles/customization/CustomizationManager.h"

namespace NewItemBadges {
namespace {

struct Badge {
    const char* key;
    NotificationCategory category;

    void setCount(int count) const
    {
        NotificationManager& badges = *NotificationManager::getInstance();
        // A badge is registered on first use, because the count is then set by key alone.
        if (!badges.isBadge(key, category))
            badges.addBadgeToCategory(key, category);
        badges.setBadgeCount(key, count);
    }

    void countDown() const { setCount(NotificationManager::getInstance()->getBadgeCountForCategory(category) - 1); }
};

constexpr Badge kTotal{"total_new_customizations", NotificationCategory::CustomizeButton};
constexpr Badge kDriver{"new_driver_customizations", NotificationCategory::NewDriverItems};
constexpr Badge kVehicle{"new_vehicle_customizations", NotificationCategory::NewVehicleItems};

bool isForVehicles(Unlock_Type type)
{
    return type == Unlock::CAR_ATTACHMENT || type == Unlock::CAR_SPRITE;
}

struct Counts {
    int driver = 0;
    int vehicle = 0;
};

Counts countNewItems(const std::string& vehicleId)
{
    Counts counts;
    for (const Unlock& unlock : PlayerInfo::instance->getGameStatus()->unlocks()) {
        if (unlock.unlockstate() != PlayerInfo::kUnlockNew)
            continue;
        // A vehicle item made for another vehicle counts nowhere. Two new driver items, one new
        // sprite for this vehicle and one for another give a total of 3.
        if (!isForVehicles(unlock.type()))
            ++counts.driver;
        else if (CustomizationManager::getInstance()->isVehicleVariant(vehicleId, unlock.id()))
            ++counts.vehicle;
    }
    return counts;
}

} // namespace

void refreshTotal(const std::string& vehicleId)
{
    const Counts counts = countNewItems(vehicleId);
    kTotal.setCount(counts.driver + counts.vehicle);
}

void refreshTabs(const std::string& vehicleId)
{
    const Counts counts = countNewItems(vehicleId);
    kDriver.setCount(counts.driver);
    kVehicle.setCount(counts.vehicle);
}

bool isNew(const Customization& item)
{
    return item.getUnlockState() == PlayerInfo::kUnlockNew;
}

// Call it once per item, while isNew still holds: the badges drop by one without a check.
void markSeen(const Customization& item)
{
    PlayerInfo::instance->newUnlockShown(item.getType(), item.id);
    (isForVehicles(item.getType()) ? kVehicle : kDriver).countDown();
    kTotal.countDown();
}

} // namespace NewItemBadges
