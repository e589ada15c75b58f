// The garage's upgrade bar and its popup.

#include "content/Economy.h"
#include "content/vehicles/VehicleDefinition.h"
#include "core/screens/Screen.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "platform/AdManager.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/TournamentManager.h"
#include "ui/menus/garage/GarageScene.h"
#include "ui/menus/garage/UpgradePopup.h"
#include "ui/menus/garage/VehicleUpgradeDelegate.h"

using namespace engine;

namespace {

// A base of 500 and a rating of 12 show as 500 + 10 * 12 = 620.
constexpr int kCcPerRatingPoint = 10;

} // namespace

bool GarageScene::setUpUpgradePopup()
{
    upgradePopup = UpgradePopup::create([this] { goToShop(); });
    if (!upgradePopup)
        return false;
    upgradePopup->setVisible(false);
    upgradePopup->installed.addHandler([this](VehicleUpgradeDefinition* upgrade) { onUpgradeInstalled(upgrade); });
    addChild(upgradePopup);
    return true;
}

// Needs a selected vehicle. For one that is not owned it stops after closing the popup, and the
// slots stay bound to the vehicle before.
void GarageScene::populateUpgradeIcons()
{
    unselect();
    if (!PlayerInfo::instance->isOwnedVehicle(selectedVehicle->id))
        return;
    bindSlots();
    offerFreeUpgrade();
}

void GarageScene::bindSlots()
{
    const auto& upgrades = selectedVehicle->upgrades;
    // Slots are reused while the numbers match. If a slot could not be created the numbers differ,
    // and the next call builds them all again.
    if (slots.size() == upgrades.size()) {
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i]->refreshStatus(upgrades[i]);
        return;
    }
    auto* list = findNode<ListView>(root, "itemList");
    // slots holds plain pointers to the list's items, so the two are emptied together.
    list->removeAllItems();
    slots.clear();
    for (VehicleUpgradeDefinition* upgrade : upgrades) {
        VehicleUpgradeDelegate* slot = VehicleUpgradeDelegate::create(upgrade);
        if (!slot)
            continue;
        slot->selected.addHandler([this](VehicleUpgradeDelegate* sender) { upgradeSelectedEvent(sender); });
        slot->tuned.addHandler([this](VehicleUpgradeDelegate* sender, int delta) { upgradeTunedEvent(sender, delta); });
        list->addItem(slots.emplace_back(slot));
    }
}

void GarageScene::offerFreeUpgrade()
{
    std::vector<std::optional<int>> prices;
    for (VehicleUpgradeDelegate* slot : slots) {
        // A reused slot may still carry the offer made for another vehicle.
        slot->setFreeWithVideoAd(false);
        // A fully bought slot keeps its place as an empty entry, so that an index into prices is
        // also one into slots: with 200, none and 350, the answer 2 means the third slot.
        prices.push_back(slot->isFullyBought() ? std::nullopt : std::optional(slot->getPrice()));
    }
    PlayerInfo& player = *PlayerInfo::instance;
    if (!player.isFreeUpgradeAvailable())
        return;
    const Economy& economy = *Economy::getInstance();
    const int offerTime = player.getGameStatus()->nextfreeupgradetimestamp();
    if (const auto slot = chooseFreeUpgrade(prices, selectedVehicle->id, offerTime, economy.freeUpgradeMinPrice,
                                            economy.freeUpgradeMaxPrice)) {
        slots[*slot]->setFreeWithVideoAd(true);
        Lumentrack::getInstance()->logVideoAdOffered(VideoGroup::FreeUpgrade);
    }
}

// After a video the selection may be gone, and the vehicle another.
void GarageScene::onUpgradeInstalled(VehicleUpgradeDefinition* upgrade)
{
    PlayerInfo::instance->save();
    // If another vehicle is bound by now no slot matches, but the upgrade has been saved all the
    // same.
    for (VehicleUpgradeDelegate* slot : slots) {
        if (slot->getDefinition() == upgrade) {
            slot->setFreeWithVideoAd(false);
            slot->refreshStatus(upgrade);
        }
    }
    refreshPvalueUI();
}

void GarageScene::refreshPvalueUI()
{
    if (!selectedVehicle)
        return;
    const int rating = PlayerInfo::instance->getVehiclePValue(selectedVehicle->id);
    setText(root, "vehicleCc", std::to_string(selectedVehicle->baseCCvalue + kCcPerRatingPoint * rating));
}

void GarageScene::upgradeSelectedEvent(VehicleUpgradeDelegate* slot)
{
    log("Selected %s", slot->getDefinition()->name.c_str());
    // Slots stay bound when an unowned vehicle is selected, and an upgrade of another vehicle must
    // not open the popup.
    if (slot->getDefinition()->vehicleId != selectedVehicle->id)
        return;
    selectedUpgrade = slot;
    refreshUpgradePopup();
}

void GarageScene::upgradeTunedEvent(VehicleUpgradeDelegate* slot, int delta)
{
    selectedUpgrade = slot;
    UpgradeStatus* status = slot->getStatus();
    if (!status)
        return;
    // Keeps the level between 0 and maxlevel: at 3 of 5, a delta of 4 gives 5 and a delta of -4
    // gives 0.
    status->set_level(std::min(status->maxlevel(), std::max(0, status->level() + delta)));
    slot->refreshStatus(slot->getDefinition());
    refreshPvalueUI();
}

void GarageScene::refreshUpgradePopup()
{
    if (!selectedUpgrade || !selectedUpgrade->getStatus())
        return upgradePopup->setVisible(false);
    upgradePopup->setUpgrade(selectedUpgrade->getDefinition(), selectedUpgrade->getStatus(),
                             selectedUpgrade->isFreeWithVideoAd());
    upgradePopup->showAnimated();
}

// Has to run before slots are removed, or selectedUpgrade would point at one that is gone.
void GarageScene::unselect()
{
    upgradePopup->setVisible(false);
    selectedUpgrade = nullptr;
}

void GarageScene::limitedUpgrades(const VehicleDefinition* vehicle)
{
    if (tournament) {
        const int cap = TournamentManager::getMaxLevel(tournament.get(), vehicle->id);
        // A cap of 0 or less means no limit; a cap of 40 gives a budget of 40.
        upgradeBudget = cap > 0 ? static_cast<float>(cap) : kUnlimitedBudget;
    }
    std::map<std::string, int> levels;
    for (const VehicleUpgradeDefinition* upgrade : vehicle->upgrades) {
        // Under a limit the plan is given each upgrade's maxlevel, without one its current level.
        // An upgrade that has no status is left out of the map.
        if (const UpgradeStatus* status = PlayerInfo::instance->getUpgradeStatus(vehicle->id, upgrade->id))
            levels[upgrade->id] = upgradeBudget == kUnlimitedBudget ? status->level() : status->maxlevel();
    }
    upgradePlan = planUpgrades(*vehicle, levels, upgradeBudget);
}
