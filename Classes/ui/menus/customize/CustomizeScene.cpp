/*
 * Shows a vehicle and its driver with a page of items for each, and keeps copies of both
 * customizations for cancelling. init builds the preview first, then the pages that change it, and
 * takes the copies before any button can be tapped. The tab buttons only scroll the carousel; its
 * selectionChanged event then calls selectMode, which switches the picture and the button colours.
 * Leaving either keeps the choices already stored or writes the copies back.
 */
#include "ui/menus/customize/CustomizeScene.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/scenes/TransitionManager.h"
#include "core/widgets/CustomButton.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "engine/scene/Sprite.h"
#include "platform/NotificationManager.h"
#include "progress/PlayerInfo.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/customize/CustomizeDriverTab.h"
#include "ui/menus/customize/CustomizeVehicleTab.h"
#include "ui/menus/customize/NewItemBadges.h"
#include "vehicles/PlayerCar.h"

using namespace engine;

namespace {

// These number both the pages of the carousel and the entries of tabButtons, so both have to be
// filled in this order.
constexpr int kVehiclePage = 0;
constexpr int kDriverPage = 1;
constexpr Color3 kInactiveTab{155, 155, 155};

// Leaves the vehicle empty in the preview. The hat needs a step of its own, because it hangs on
// the car as an attachment under its id and isn't found by part type.
void hideDriver(PlayerCar& car)
{
    for (const auto& part : car.getCarParts()) {
        if (part->partType == "driver")
            part->sprite->setVisible(false);
    }
    if (const DriverCustomization& driver = *PlayerInfo::instance->getDriverCustomization(); driver.has_hat())
        car.setVisibleAttachment(driver.hat(), false);
}

} // namespace

bool CustomizeScene::init(VehicleDefinition* definition)
{
    vehicle = definition;
    setName("customize_scene");
    root = addFullScreenLayout(this, "customizemenu.csb");
    if (!root)
        return false;
    findNode(root, "BG")->setGlobalZOrder(VehiclePreview::kBackgroundZOrder);
    // Has to precede setUpPages, which hands the preview's car to the vehicle page. That page
    // fails without a car, and the scene with it.
    spawnVehicle();
    if (!MainMenu::init() || !setUpPages())
        return false;
    // Both are copies by value, so later choices don't reach them.
    savedDriver = std::make_shared<DriverCustomization>(*PlayerInfo::instance->getDriverCustomization());
    savedCar = PlayerInfo::instance->getCarCustomization(vehicle->id);
    setUpButtons();
    checkNewCustomizations();
    scheduleUpdate();
    return true;
}

Node* CustomizeScene::spawnVehicle()
{
    preview = std::make_unique<VehiclePreview>(vehicle);
    if (PlayerCar* car = preview->getCar())
        hideDriver(*car);
    Node* node = preview->getNode();
    node->setName("CAR");
    node->setScale(VehiclePreview::kPointsPerMetre);
    findNode(root, "selectedVehicle")->addChild(node);
    return node;
}

bool CustomizeScene::setUpPages()
{
    Node* vehicleTab = CustomizeVehicleTab::create(vehicle, preview->getCar());
    Node* driverTab = CustomizeDriverTab::create(findNode(root, "playerRoot"));
    if (!vehicleTab || !driverTab)
        return false;
    carousel = createPager(root, "tabGrids");
    carousel->selectionChanged.addHandler([this](int page) { selectMode(page); });
    carousel->addItem(vehicleTab);
    carousel->addItem(driverTab);
    carousel->layout();
    return true;
}

void CustomizeScene::setUpButtons()
{
    tabButtons = {onClickWithSound(root, "vehicleTab", "", [this] { carousel->scrollToItem(kVehiclePage, true); }),
                  onClickWithSound(root, "driverTab", "", [this] { carousel->scrollToItem(kDriverPage, true); })};
    // Cancel and the back key undo the choices; the backward button keeps them.
    onClickWithSound(root, "cancel", "menu-click-cancel", [this] { onBackPressed(true); });
    onClick(root, "backward", [this] { onBackPressed(false); });
    onBackKey(this, [this] { onBackPressed(true); });
}

void CustomizeScene::checkNewCustomizations()
{
    addBadge(tabButtons[kDriverPage], NotificationCategory::NewDriverItems);
    addBadge(tabButtons[kVehiclePage], NotificationCategory::NewVehicleItems);
    NewItemBadges::refreshTabs(vehicle->id);
}

// The page must be 0 or 1, as at() throws for an index out of range. Before setUpButtons has run
// there are no buttons, so the loop does nothing and only the two pictures switch.
void CustomizeScene::selectMode(int page)
{
    for (Node* button : tabButtons)
        findNode(button, "buttonBg")->setColor(button == tabButtons.at(page) ? kWhite : kInactiveTab);
    setShown(root, "selectedVehicle", page == kVehiclePage);
    setShown(root, "playerRoot", page == kDriverPage);
}

// The scene owns the preview and the carousel as plain objects, and passes them the time of each
// frame from here.
void CustomizeScene::update(float dt)
{
    MainMenu::update(dt);
    preview->simulate(dt);
    carousel->update(dt);
}

void CustomizeScene::onBackPressed(bool restore)
{
    // Further taps while the scene is leaving are ignored, so that it isn't popped twice.
    if (std::exchange(leaving, true))
        return;
    if (restore) {
        *PlayerInfo::instance->getDriverCustomization() = *savedDriver;
        // Replaces the whole map, so a slot that was first filled during this visit is absent
        // again and counts as stock.
        PlayerInfo::instance->getCarCustomization(vehicle->id) = savedCar;
    }
    TransitionManager::getInstance()->popScene(TransitionType::Scene);
}
