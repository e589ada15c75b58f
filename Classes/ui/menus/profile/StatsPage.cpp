/*
 * Turns the saved status of a career into headers and rows of key and value cells, appended to a
 * list that the caller owns. The career's own figures come first, then a block for each vehicle.
 * The shared row and usedWidth carry the packing from one addKeyValue call to the next, so the
 * order of the calls and the widths they pass decide which cells share a row.
 */
#include "ui/menus/profile/StatsPage.h"

#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "core/utils/Saturate.h"
#include "engine/layout/LayoutRule.h"
#include "engine/protobuf/MessageTypes.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/ui/ListView.h"
#include "progress/RaceEventManager.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

// Three of these round to exactly 1 in float, so a third cell still passes the "> 1" test in
// addKeyValue and stays in the row.
constexpr float kThird = 1.0f / 3;
constexpr float kHalf = 0.5f;
constexpr float kRowShareOfList = 0.9f;
constexpr float kRowHeight = 86;
constexpr float kCellMargin = 16;

std::string outOf(std::size_t part, std::size_t whole)
{
    return std::to_string(part) + " / " + std::to_string(whole);
}

} // namespace

void StatsPage::createStatsPage(const GameStatus& career)
{
    addKeyValue("User ID", career.playerid(), 1);
    addHeader(localized("DNW2 STATS"));
    addKeyValue("Highest rank", Utils::formatNumber(saturateToInt(career.maxwcrank() * kPointsPerRank + 0.5f)), kThird);
    addDriving(career.totalracevictories(), saturateToInt(career.totaldistance()), career.totalbackflips(),
               career.totalflips(), career.totalneckflips());
    addCollections(career);
    for (const VehicleStatus& vehicle : career.vehiclestatus())
        addVehicle(vehicle);
}

// The caller has already put one cell of a third into the row, the rank or the CC. With these five
// that makes two full rows.
void StatsPage::addDriving(long racesWon, long metres, long backflips, long flips, long neckFlips)
{
    addKeyValue("Races won", Utils::formatNumber(racesWon), kThird);
    addKeyValue("Distance traveled", Utils::makeString("%sm", Utils::formatNumber(metres).c_str()), kThird);
    addKeyValue("Backflips", Utils::formatNumber(backflips), kThird);
    addKeyValue("Front flips", Utils::formatNumber(flips), kThird);
    addKeyValue("Neck flips", Utils::formatNumber(neckFlips), kThird);
}

void StatsPage::addCollections(const GameStatus& career)
{
    CustomizationManager& catalogue = *CustomizationManager::getInstance();
    const int defaults = catalogue.getNumDefaultCustomizations();
    addKeyValue("Vehicles owned",
                outOf(career.vehiclestatus_size(), VehicleManager::getInstance()->getDefinitions().size()), kHalf);
    // Defaults are added on both sides, as the unlocks are counted apart from them: 10 defaults, 5
    // unlocks and 90 others give "15 / 100".
    addKeyValue("Customizations found",
                outOf(defaults + career.unlocks_size(), defaults + catalogue.getNumCustomizations()), kHalf);
    addKeyValue("Adventures unlocked",
                outOf(career.ownedworlds_size(), WorldManager::getInstance()->getDefinitions().size()), kHalf);
    addKeyValue("Cups unlocked",
                outOf(career.unlockedraces_size(), RaceEventManager::getInstance()->getDefinitions().size()), kHalf);
}

void StatsPage::addVehicle(const VehicleStatus& vehicle)
{
    const VehicleManager& vehicles = *VehicleManager::getInstance();
    const VehicleDefinition* definition = vehicles.getDefinition(vehicle.vehicleid());
    // A vehicle without a definition gets no header either.
    if (!definition)
        return;
    addHeader(Utils::makeString(localized("%s STATS").c_str(), definition->getLocalizedName().c_str()));
    addKeyValue("CC", Utils::formatNumber(vehicles.getVehicleCC(vehicle)), kThird);
    if (!vehicle.has_vehiclestats())
        return;
    const VehicleStats& stats = vehicle.vehiclestats();
    addDriving(stats.raceswon(), stats.totaldistance(), stats.backflips(), stats.flips(), stats.neckflips());
    addKeyValue("Air time", Utils::formatTime(stats.airtime(), false, true), kHalf);
    addKeyValue("Wheelie time", Utils::formatTime(stats.wheelietime(), false, true), kHalf);
}

void StatsPage::addHeader(const std::string& text)
{
    // Forces the next cell into a new row below the header. The old usedWidth may stay, since
    // addKeyValue tests the row first.
    row = nullptr;
    if (Node* header = loadLayout("player_profile_header.csb")) {
        setText(header, "header", text);
        list.addItem(header);
    }
}

void StatsPage::addKeyValue(const std::string& key, const std::string& value, float width)
{
    Node* cell = loadLayout("player_profile_stat.csb");
    if (!cell)
        return;
    // Taken from the list at each call, so the list needs its final width before the page is
    // built.
    const float rowWidth = kRowShareOfList * list.getContentSize().width;
    // After two thirds, a half would reach 1.17 and starts a new row; another third fits.
    if (!row || width + usedWidth > 1) {
        row = Widget::create();
        row->setContentSize({rowWidth, kRowHeight});
        list.addItem(row);
        usedWidth = 0;
    }
    setText(cell, "key", localized(key));
    setText(cell, "value", value);
    cell->setContentSize({width * rowWidth - 2 * kCellMargin, kRowHeight - 2 * kCellMargin});
    layOut(*cell);
    cell->setPosition(usedWidth * rowWidth + kCellMargin, kCellMargin);
    row->addChild(cell);
    usedWidth += width;
}
