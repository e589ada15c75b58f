// The garage's row of vehicles: their previews, their rank locks and their sale.

#include "content/Economy.h"
#include "content/GameData.h"
#include "content/tuning/LeagueDefinition.h"
#include "content/vehicles/VehicleManager.h"
#include "core/scenes/TransitionManager.h"
#include "engine/ui/ListView.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "platform/NotificationManager.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "progress/RaceEventManager.h"
#include "progress/TournamentManager.h"
#include "race/RaceInfo.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/customize/NewItemBadges.h"
#include "ui/menus/garage/GarageScene.h"
#include "ui/menus/garage/VehicleUpgradeDelegate.h"
#include "ui/menus/shop/PurchasePopup.h"

using namespace engine;

namespace {

constexpr const char* kRankLockFile = "VehicleRankLock.csb";

// The scale turns the layout's points into the preview's metres. checkVehicleUnlocks finds the
// lock again by its name.
void addRankLock(Node* preview, const VehicleDefinition& vehicle)
{
    Node* lock = loadLayout(kRankLockFile);
    if (!lock)
        return;
    lock->setName("rankLock");
    lock->setScale(1 / VehiclePreview::kPointsPerMetre);
    setPicture(lock, "rankLockIcon", leagueIcon(vehicle.vehicleUnlockRank));
    preview->addChild(lock);
}

// The sign of a locked vehicle is gone before the vehicle is halfway to its neighbour's place.
constexpr float kSignFadePoints = 0.5f * GarageScene::kItemWidth * (1 - GarageScene::kItemOverlap);

} // namespace

// The row is built when it is empty, as on the first entry or after forgetVehicles. Otherwise the
// previews are kept and the carousel jumps to the player's car.
void GarageScene::populateVehicleList()
{
    if (carousel->getItemCount() == 0)
        reloadVehicles();
    else
        selectVehicle(PlayerInfo::instance->selectedCar, true);
}

// The order matters: pending unlocks are finished while their previews exist, the upgrade
// selection is dropped before its slot, and the carousel is emptied before the previews behind its
// nodes are destroyed. Until the next selection selectedVehicle is null, which shownVehicle and
// refreshPvalueUI allow for.
void GarageScene::forgetVehicles()
{
    finishRankUnlocks();
    unselect();
    findNode<ListView>(root, "itemList")->removeAllItems();
    slots.clear();
    selectedVehicle = nullptr;
    carousel->removeAllItems();
    vehicles.clear();
}

void GarageScene::reloadVehicles()
{
    forgetVehicles();
    const VehicleManager& catalogue = *VehicleManager::getInstance();
    // vehicles and the carousel are filled in the same order, so a carousel position is also an
    // index into vehicles. It can differ from the catalogue's index: if entry 1 cannot be played,
    // entry 2 stands at position 1.
    for (int index = 0; index < std::ssize(catalogue.getDefinitions()); ++index) {
        if (catalogue.canPlayVehicle(index))
            carousel->addItem(spawnVehicle(index));
    }
    carousel->layout();
    selectVehicle(PlayerInfo::instance->selectedCar, true);
}

Node* GarageScene::spawnVehicle(int index)
{
    VehicleDefinition* definition = VehicleManager::getInstance()->getDefinition(index);
    vehicles.push_back({index, definition, std::make_unique<VehiclePreview>(definition)});
    Node* node = vehicles.back().preview->getNode();
    node->setName(definition->id);
    if (!PlayerInfo::instance->isUnlockedVehicle(definition->id))
        addRankLock(node, *definition);
    return node;
}

int GarageScene::positionOf(const std::string& vehicleId) const
{
    const auto found =
        std::ranges::find(vehicles, vehicleId, [](const GarageVehicle& each) { return each.definition->id; });
    return found == vehicles.end() ? -1 : static_cast<int>(found - vehicles.begin());
}

// The pointer leads into vehicles, so it holds only until the row changes. It is null if the
// selection is empty or not in the row.
const GarageVehicle* GarageScene::shownVehicle() const
{
    const auto found = std::ranges::find(vehicles, selectedVehicle, &GarageVehicle::definition);
    return found == vehicles.end() ? nullptr : &*found;
}

// selectedVehicle has to be set before the three refreshes, which read it. With an empty row
// nothing changes, not even the player's car.
void GarageScene::selectVehicle(int index, bool jump)
{
    if (vehicles.empty())
        return;
    // Taken as unsigned, -1 is huge, so in a row of five both -1 and 9 end at 4.
    const int position = static_cast<int>(std::min<std::size_t>(index, vehicles.size() - 1));
    PlayerInfo::instance->selectedCar = position;
    if (jump)
        carousel->jumpToItem(position);
    selectedVehicle = vehicles[position].definition;
    refreshPurchaseUI(selectedVehicle);
    populateUpgradeIcons();
    checkNewCustomizations();
}

void GarageScene::refreshPurchaseUI(VehicleDefinition* vehicle)
{
    const bool unlocked = PlayerInfo::instance->isUnlockedVehicle(vehicle->id);
    const bool owned = PlayerInfo::instance->isOwnedVehicle(vehicle->id);
    showUpgradeBar(unlocked);
    setShown(root, "vehicleNameRoot", unlocked);
    setText(root, "vehicleName", vehicle->getLocalizedName());
    refreshPvalueUI();
    setShown(root, "purchaseRoot", unlocked && !owned);
    PriceTextComponent::showCoins(root, "purchaseCost", Economy::getInstance()->getVehicleUnlockPrice(vehicle->id));
    for (const char* name : {"switchbutton", "tunebutton", "upgbar", "forward"})
        setShown(root, name, owned);
    setShown(root, "invalidVehicle", false);
    // Comes last, because it may hide the start button that the loop has just shown.
    if (owned)
        applyCupRestriction(*vehicle);
}

void GarageScene::showUpgradeBar(bool shown)
{
    // While an unlock plays, the bar is kept back and upgradeBarShown is left alone, so the
    // refresh at the end of playRankUnlock can slide it in.
    if (shown == upgradeBarShown || (shown && unlockAnimating))
        return;
    upgradeBarShown = shown;
    // Ends a slide that is still running, so that two do not move the bar at once.
    root->stopAllActions();
    playTimeline(root, kLayoutFile, shown ? "upgbar01" : "barUp");
    if (shown)
        return;
    for (VehicleUpgradeDelegate* slot : slots)
        slot->setTuneMode(false);
}

void GarageScene::applyCupRestriction(const VehicleDefinition& vehicle)
{
    const auto& race = PlayerInfo::instance->currentRace;
    const RaceEventDefinition* cup = race ? race->getCupDefinition() : nullptr;
    if (!cup || cup->isVehicleAllowed(vehicle.id))
        return;
    setShown(root, "forward", false);
    setShown(root, "invalidVehicle", true);
    const VehicleDefinition* required = VehicleManager::getInstance()->getDefinition(cup->allowedVehicles.front());
    setText(root, "requiredVehicle", required ? required->getLocalizedName() : cup->allowedVehicles.front());
}

void GarageScene::offerVehicle()
{
    VehicleDefinition* vehicle = selectedVehicle;
    if (leaving || PlayerInfo::instance->isOwnedVehicle(vehicle->id) ||
        !PlayerInfo::instance->isUnlockedVehicle(vehicle->id))
        return;
    // Vehicle and price are fixed here, so what is granted and logged is what was offered, even if
    // the selection has changed.
    const int price = Economy::getInstance()->getVehicleUnlockPrice(vehicle->id);
    const PurchasePopup::Offer offer{.title = vehicle->getLocalizedName(),
                                     .description = vehicle->getLocalizedDescription(),
                                     .icon = vehicle->vehicleIcon,
                                     .price = price,
                                     .onPaid = [=, this] { grantVehicle(vehicle, price); },
                                     .goToShop = [this] { goToShop(); }};
    addChild(PurchasePopup::create("PurchasePopup.csb", Popup::Dismissal::Any, offer));
}

void GarageScene::grantVehicle(VehicleDefinition* vehicle, int price)
{
    playSound("vehicle-purchase");
    // Has to precede the refreshes, which ask PlayerInfo whether the vehicle is owned.
    PlayerInfo::instance->vehiclePurchased(vehicle->id);
    refreshPurchaseUI(selectedVehicle);
    populateUpgradeIcons();
    PlayerInfo::instance->save();
    Lumentrack::getInstance()->logEvent("vehicle_purchased")->set("vehicle", vehicle->id).set("cost", price);
    BusinessIntelligence::onVehicleUnlocked(vehicle->id);
}

void GarageScene::checkNewCustomizations()
{
    // The badge is added once and kept, while the count depends on the vehicle and is taken at
    // each selection.
    if (!customizeBadge)
        customizeBadge = addBadge(findNode(root, "switchbutton"), NotificationCategory::CustomizeButton);
    NewItemBadges::refreshTotal(selectedVehicle->id);
}

void GarageScene::checkVehicleUnlocks()
{
    const PlayerInfo& player = *PlayerInfo::instance;
    for (const GarageVehicle& vehicle : vehicles) {
        if (player.isUnlockedVehicle(vehicle.definition->id)) {
            // A lock can be left over when leaving the garage cut its animation short.
            if (Node* lock = vehicle.preview->getNode()->getChildByName("rankLock"))
                lock->removeFromParent();
        } else if (vehicle.definition->vehicleUnlockRank <= player.getWcRank()) {
            queueRankUnlock(vehicle.definition->id);
        }
    }
}

void GarageScene::queueRankUnlock(const std::string& vehicleId)
{
    // The record is shared with the queued action, whose turn may come after finishRankUnlocks has
    // emptied the list.
    const auto unlock = rankUnlocks.emplace_back(std::make_shared<RankUnlock>(RankUnlock{vehicleId}));
    // An unlock that is not finished when its turn comes still has its garage.
    TransitionManager::getInstance()->startAction([this, unlock] {
        unlock->started = true;
        if (unlock->finished)
            TransitionManager::getInstance()->actionCompleted();
        else
            playRankUnlock(unlock);
    });
}

void GarageScene::playRankUnlock(const std::shared_ptr<RankUnlock>& unlock)
{
    // Looked up only now, as the row may have changed since the unlock was queued.
    const int position = positionOf(unlock->vehicleId);
    playSound("unlock");
    carousel->scrollToItem(position, true);
    unlockVehicle(vehicles[position], [this, unlock] {
        // Must precede the refresh, which is to find the vehicle unlocked.
        finishRankUnlock(*unlock);
        refreshPurchaseUI(selectedVehicle);
    });
}

void GarageScene::unlockVehicle(const GarageVehicle& vehicle, std::function<void()> done)
{
    unlockAnimating = true;
    playTimeline(vehicle.preview->getNode(), kRankLockFile, "unlock", [this, done] {
        // The flag lets done run at most once, and not at all if finishRankUnlocks has cleared it.
        // It is down before done runs, so the refresh there can show the upgrade bar.
        if (std::exchange(unlockAnimating, false))
            done();
    });
}

// Records the unlock once, whether its animation ended, was cut short or never began. Only a
// started unlock releases the queue here; a waiting one does so when its turn comes and finds
// finished set.
void GarageScene::finishRankUnlock(RankUnlock& unlock)
{
    if (std::exchange(unlock.finished, true))
        return;
    PlayerInfo::instance->vehicleUnlocked(unlock.vehicleId);
    if (unlock.started)
        TransitionManager::getInstance()->actionCompleted();
}

// Last first, so that completing the one that runs starts no further animation.
void GarageScene::finishRankUnlocks()
{
    // Cleared before the timelines stop, so that a callback set off by stopping them does nothing.
    unlockAnimating = false;
    for (const GarageVehicle& vehicle : vehicles)
        stopTimeline(vehicle.preview->getNode(), "unlock");
    const auto unlocks = std::exchange(rankUnlocks, {});
    // With A playing and B and C waiting, C and B are marked first; once A completes, their turns
    // pass without animation.
    for (auto unlock = unlocks.rbegin(); unlock != unlocks.rend(); ++unlock)
        finishRankUnlock(**unlock);
}

void GarageScene::fadeRankLockSigns()
{
    const float middle = vehicleView->getContentSize().width / 2;
    for (const GarageVehicle& vehicle : vehicles) {
        Node* sign = vehicle.preview->getNode()->findDescendant("rankLockSign");
        if (!sign)
            continue;
        const float away = vehicleView->convertToNodeSpace(screenPosition(vehicle.preview->getNode())).x - middle;
        // kSignFadePoints is 0.5 * 700 * 0.6 = 210. At 42 points from the middle, 1 - 42 / 210 =
        // 0.8 gives an opacity of 204; from 210 on the sign is invisible.
        const float shown = std::clamp(1 - std::abs(away) / kSignFadePoints, 0.0f, 1.0f);
        sign->setOpacity(static_cast<std::uint8_t>(std::lround(255 * shown)));
    }
}

// Moves the player's selectedCar itself, through the reference, to the next vehicle that can be
// played. Past either end it goes to the other: among five, 4 + 1 gives 0 and 0 - 1 gives 4. The
// count of tries ends the search if none can be played.
void GarageScene::NextVehicle(int step)
{
    const VehicleManager& catalogue = *VehicleManager::getInstance();
    const int count = static_cast<int>(catalogue.getDefinitions().size());
    int& car = PlayerInfo::instance->selectedCar;
    for (int tries = 0; tries < count; ++tries) {
        car += step;
        car = car >= count ? 0 : car < 0 ? count - 1 : car;
        if (catalogue.canPlayVehicle(car))
            return;
    }
}

// An index that is missing or cannot be played falls back to 0. Only the selection changes; the
// carousel and the labels are not touched.
void GarageScene::SelectFirstAllowedVehicle(int index)
{
    const VehicleManager& catalogue = *VehicleManager::getInstance();
    PlayerInfo& player = *PlayerInfo::instance;
    player.selectedCar = catalogue.getDefinition(index) && catalogue.canPlayVehicle(index) ? index : 0;
    const auto isAllowed = [&] {
        const std::string& id = catalogue.getDefinition(player.selectedCar)->id;
        return player.isOwnedVehicle(id) && TournamentManager::getMaxLevel(tournament.get(), id) >= 0;
    };
    // Stops at the first owned vehicle whose maximum level is not negative; 0 passes, as
    // limitedUpgrades reads it as no limit. Without a tournament there is no search.
    for (auto tries = GameData::getInstance()->vehicles.size(); tournament && tries > 0 && !isAllowed(); --tries)
        NextVehicle(1);
    selectedVehicle = catalogue.getDefinition(player.selectedCar);
}
