/*
 * Runs the garage screen: it fills the carousel, presents the current race, and starts that race
 * or opens another scene. Taps and the carousel's events lead to selectVehicle, which brings the
 * screen up to date, while update drives the carousel, the preview and a requested start. The ways
 * out share the flag leaving: the first to set it wins, and it stays set until onEnter or a failed
 * start clears it. onEnter must fill the vehicle list before it presents the race or checks for
 * unlocks, since both look into that list.
 */
#include "ui/menus/garage/GarageScene.h"

#include "content/vehicles/VehicleDefinition.h"
#include "core/scenes/TransitionManager.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "race/GameScene.h"
#include "race/RaceInfo.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/customize/CustomizeScene.h"
#include "ui/menus/garage/VehicleUpgradeDelegate.h"

using namespace engine;

namespace {

constexpr float kScaleFalloff = 10; // points per metre that a vehicle loses away from the centre
constexpr float kHornTravelPoints = 50;

constexpr Vec2 kStartTextAlone{0.5f, 0.55f};
constexpr Vec2 kStartTextInCup{0.5f, 0.47f};

void logCupStart(const RaceEventStatus& status)
{
    Lumentrack::getInstance()
        ->logEvent("cup_started")
        ->set("event", status.eventid())
        .set("special", Utils::to_string(status.isspecial()))
        .set("open_special", RewardManager::getInstance()->getOpenSpecialCups());
}

void fetchGhosts(RaceInfo& race, const std::string& vehicleId)
{
    switch (race.getGameMode()) {
    case GameMode::Default:
        // With no race of the cup done yet, this start is also the start of the cup.
        if (race.getRaceEventStatus() && race.getCupRacesDone() == 0)
            logCupStart(*race.getRaceEventStatus());
        return race.fetchWcRaceGhosts(vehicleId);
    case GameMode::Distance:
        return race.fetchSinglePlayerDistanceGhosts(vehicleId);
    default:
        return race.fetchTimeTrialGhosts(vehicleId);
    }
}

} // namespace

bool GarageScene::init()
{
    setName("garage");
    root = addFullScreenLayout(this, kLayoutFile);
    if (!root || !MainMenu::init() || !setUpUpgradePopup())
        return false;
    findNode(root, "BG")->setGlobalZOrder(VehiclePreview::kBackgroundZOrder);
    setUpCarousel();
    setUpButtons();
    setUpPreviewTaps();
    // With an upgrade selected, Back only drops the selection; the next press leaves the garage.
    onBackKey(this, [this] { selectedUpgrade ? unselect() : onBackPressed(); });
    return true;
}

void GarageScene::setUpCarousel()
{
    auto* view = findNode<ScrollView>(root, "vehicles");
    view->setClipping(false);
    vehicleView = view;
    carousel = std::make_unique<ScrollViewCarousel>(view, kItemWidth, kItemOverlap);
    carousel->setScaleParams(kScaleFalloff, kItemWidth, VehiclePreview::kPointsPerMetre);
    carousel->setCenterYOffset(0);
    carousel->itemTapped.addHandler([this](int index) {
        // A tap on the way out would change the vehicle after the start has been requested.
        if (leaving)
            return;
        selectVehicle(index, false);
        if (!PlayerInfo::instance->isUnlockedVehicle(selectedVehicle->id))
            playSound("access-denied");
    });
    carousel->selectionChanged.addHandler([this](int index) {
        log("CAROUSEL INDEX %d", index);
        selectVehicle(index, false);
    });
}

void GarageScene::setUpButtons()
{
    onClick(root, "purchaseButton", [this] { offerVehicle(); });
    onClickWithSound(root, "forward", "start-race", [this] { requestStart(); });
    onClick(root, "backward", [this] { onBackPressed(); });
    // This button and the next stay hidden until refreshPurchaseUI finds the selected vehicle
    // owned.
    onClick(root, "switchbutton", [this] { openCustomization(); })->setVisible(false);
    onClick(root, "tunebutton", [this] {
        for (VehicleUpgradeDelegate* slot : slots)
            slot->toggleTuneMode();
    })->setVisible(false);
}

void GarageScene::setUpPreviewTaps()
{
    const auto began = [this](const Touch& touch) {
        const GarageVehicle* shown = shownVehicle();
        // The lock is tested before the poke, so a locked vehicle does not react.
        const bool hit = shown && PlayerInfo::instance->isUnlockedVehicle(shown->definition->id) &&
                         shown->preview->poke(touch.location);
        touchId = hit ? touch.id : kNoTouch;
        return hit;
    };
    const auto ended = [this](const Touch& touch) {
        // A finger that ends 50 points or more from its start counts as a drag: from (100, 100) to
        // (130, 140) is exactly 50, and the horn stays silent.
        if (touch.id == touchId && selectedVehicle &&
            glm::distance(touch.location, touch.startLocation) < kHornTravelPoints)
            playSound(selectedVehicle->hornSound);
    };
    findNode(root, "selectedVehicle")->addTouchListener({.began = began, .ended = ended});
}

void GarageScene::onEnter()
{
    MainMenu::onEnter();
    scheduleUpdate();
    leaving = startRequested = false;
    // requestStart disables this button and the scene is used again, so each entry restores it.
    // presentRace may hide it afterwards.
    auto* back = findNode<Widget>(root, "backward");
    back->setVisible(true);
    back->setEnabled(true);
    populateVehicleList();
    if (const auto& race = PlayerInfo::instance->currentRace)
        presentRace(*race);
    checkVehicleUnlocks();
}

void GarageScene::onExit()
{
    // Unlocks that are still waiting or playing are granted now, without the rest of their
    // animation.
    finishRankUnlocks();
    // Leaving may cut the bar's slide short, so it starts afresh on the next entry.
    upgradeBarShown = upgradeBarShown && root->getRunningActionCount() == 0;
    MainMenu::onExit();
}

void GarageScene::presentRace(const RaceInfo& race)
{
    const RaceEventDefinition* cup = race.getCupDefinition();
    // positionOf gives -1 for a vehicle that is not in the row, and the carousel then stays where
    // it is.
    if (cup && !cup->allowedVehicles.empty()) {
        if (const int position = positionOf(cup->allowedVehicles.front()); position >= 0)
            carousel->scrollToItem(position, true);
    }
    const bool inCup = race.getRaceEventStatus() != nullptr;
    const char* startText = race.getGameMode() == GameMode::TimeTrial ? "TIME\nTRIAL" : "START";
    setText(root, "startText", localized(startText))->setNormalizedPosition(inCup ? kStartTextInCup : kStartTextAlone);
    // With one race done in a cup of four this reads RACE 2/4.
    setText(root, "eventRaceIndex",
            Utils::makeString(localized("RACE %d/%d").c_str(), race.getCupRacesDone() + 1, race.getCupLength()))
        ->setVisible(inCup);
    setShown(root, "backward", race.getCupRacesDone() == 0);
}

void GarageScene::update(float dt)
{
    MainMenu::update(dt);
    // A carousel that glided on would change the vehicle of a race that has begun.
    if (!leaving)
        carousel->update(dt);
    fadeRankLockSigns();
    if (const GarageVehicle* shown = shownVehicle())
        shown->preview->simulate(dt);
    // The request is cleared as it is read, so one press makes one attempt. Only a failed attempt
    // gives the garage back to the player here.
    if (std::exchange(startRequested, false) && !startRace()) {
        leaving = false;
        findNode<Widget>(root, "backward")->setEnabled(true);
    }
}

void GarageScene::requestStart()
{
    if (std::exchange(leaving, true))
        return;
    // startRace runs from update. Until then leaving holds the carousel still, so the vehicle
    // cannot glide away in between.
    startRequested = true;
    findNode<Widget>(root, "backward")->setEnabled(false);
    unselect();
}

bool GarageScene::startRace()
{
    PlayerInfo& player = *PlayerInfo::instance;
    if (!player.currentRace || !selectedVehicle || !player.isUnlockedVehicle(selectedVehicle->id) ||
        !player.isOwnedVehicle(selectedVehicle->id))
        return false;
    fetchGhosts(*player.currentRace, selectedVehicle->id);
    TransitionManager& transitions = *TransitionManager::getInstance();
    const int level = transitions.getStackSize();
    transitions.pushScene(GameScene::create, TransitionType::Flag);
    // The push counts as done only if the stack has grown.
    return transitions.getStackSize() > level;
}

void GarageScene::openCustomization()
{
    if (std::exchange(leaving, true))
        return;
    // Runs when the customise scene begins its exit, so that the previews are built afresh.
    const auto reload = guarded([this] { reloadVehicles(); });
    // The vehicle is captured by value, so the factory does not depend on what selectedVehicle is
    // when it is called.
    const auto factory = [reload, vehicle = selectedVehicle] {
        Scene* scene = CustomizeScene::create(vehicle);
        if (scene)
            scene->setOnExitTransitionStart(reload);
        return scene;
    };
    TransitionManager::getInstance()->pushScene(factory, TransitionType::Scene);
}

void GarageScene::goToShop()
{
    PlayerInfo::instance->selectedGameMode = MainMenuSelectLevel::kShopPage;
    onBackPressed();
}

void GarageScene::onBackPressed()
{
    if (!std::exchange(leaving, true))
        TransitionManager::getInstance()->popScene(TransitionType::Scene);
}
