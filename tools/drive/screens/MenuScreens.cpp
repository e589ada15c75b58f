/*
 * Registers the shop, garage and customization screens by name. Each entry stores a function that
 * runs only when its screen is opened. A screen is reached either by tapping node paths from the
 * main menu or by writing state into the shared PlayerInfo and then opening the garage. `after`
 * chains the two, so one screen can start where another leaves off.
 */
#include "content/levels/WorldManager.h"
#include "engine/Display.h"
#include "engine/scene/SceneStack.h"
#include "progress/PlayerInfo.h"
#include "race/RaceInfo.h"
#include "tools/drive/GameSession.h"
#include "tools/drive/screens/Screens.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/shop/NotEnoughGemsPopup.h"
#include "ui/menus/shop/NotEnoughMoneyPopup.h"
#include "ui/menus/worlds/FixedRaceDelegate.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

// Needs at least one world definition to be loaded, as front() of an empty list is undefined.
const WorldDefinition* firstWorld()
{
    return WorldManager::getInstance()->getDefinitions().front();
}

// Each tap is followed by 1.5 seconds of game time, the last one too, so what it opens can appear
// before the next path is looked up. Two taps take 3 seconds.
void tapInTurn(GameSession& game, const std::vector<const char*>& paths)
{
    for (const char* path : paths) {
        game.tap(path);
        game.runFor(1.5f);
    }
}

void openGarage(GameSession& game, int vehicle = 0)
{
    // Has to be set before the garage is opened, so that the garage comes up on this vehicle.
    PlayerInfo::instance->selectedCar = vehicle;
    openGarageFor(RaceInfo::createSinglePlayerDistanceRace(firstWorld(), firstWorld()->getDistanceLevel()));
    game.runUntilScene("garage");
    game.runFor(1);
}

void openVehicleForSale(GameSession& game)
{
    PlayerInfo::instance->vehicleUnlocked("scooter");
    openGarage(game, 1);
}

// The rank has passed two vehicles' unlock ranks since the last visit, so both unlock in turn.
void openGarageAfterRankUp(GameSession& game)
{
    PlayerInfo::instance->setWcRank(4.5f);
    openGarage(game);
}

void openCustomization(GameSession& game)
{
    CustomizationManager::getInstance()->unlockAll();
    openGarage(game);
    tapInTurn(game, {"switchbutton"});
}

void showLevelTiles(GameSession&)
{
    // Both tiles show the same level: the enabled one 80 units left of the centre, the disabled
    // one 80 units right.
    for (const bool enabled : {true, false}) {
        Node* tile = FixedRaceDelegate::create(firstWorld()->getLevel(1), enabled);
        tile->setPosition(visibleSize().center() + Vec2(enabled ? -80 : 80, 0));
        scenes().getRunningScene()->addChild(tile);
    }
}

// A screen that some taps lead to, from the main menu or from where `start` leaves off.
Screens::mapped_type after(Screens::mapped_type start, std::vector<const char*> taps)
{
    // Copies `start` and `taps`, because the result is called long after this function has
    // returned. Only the pointers in `taps` are copied, so the paths must be string literals or
    // live as long.
    return [=](GameSession& game) {
        // Passing {} as `start` gives an empty std::function, and calling that would throw.
        if (start)
            start(game);
        tapInTurn(game, taps);
    };
}

} // namespace

void addMenuScreens(Screens& screens)
{
    // openGarage itself does not fit the map: its second parameter has a default, but a default is
    // not part of the function's type.
    const auto garage = [](GameSession& game) { openGarage(game); };
    screens["distance"] = after({}, {"modeDistance"});
    screens["world_purchase"] = after({}, {"modeDistance", "distanceTab/enduranceButton[3]"});
    screens["level_tiles"] = showLevelTiles;
    screens["shop"] = after({}, {"shop"});
    screens["shop_conversion"] = after({}, {"shop", "shopTab/purchaseButton[3]"});
    screens["not_enough_money"] = [](GameSession&) { NotEnoughMoneyPopup::create(250000, [](bool) {})->show(0); };
    screens["not_enough_gems"] = [](GameSession&) { NotEnoughGemsPopup::create([](bool) {})->show(0); };

    screens["garage"] = garage;
    screens["garage_tuning"] = after(garage, {"tunebutton"});
    screens["garage_locked"] = [](GameSession& game) { openGarage(game, 6); };
    screens["garage_for_sale"] = openVehicleForSale;
    screens["garage_rank_unlock"] = openGarageAfterRankUp;
    screens["vehicle_purchase"] = after(openVehicleForSale, {"purchaseRoot/purchaseButton"});
    screens["upgrade"] = after(garage, {"upgradebutton[0]"});
    screens["customize_vehicle"] = openCustomization;
    screens["customize_driver"] = after(openCustomization, {"driverTab"});
}
