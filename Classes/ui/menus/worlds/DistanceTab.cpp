/*
 * Fills a grid with one row for each enabled world and sells the worlds the player does not own
 * yet. Rows are kept as bare pointers in rows, which highlightItem searches later. A click on an
 * unowned row goes through offerWorld to a purchase popup, whose onPaid callback ends in
 * grantWorld. The host menu carries the popup and its stack of closeable things, so it must
 * outlive this page.
 */
#include "ui/menus/worlds/DistanceTab.h"

#include "content/Economy.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "core/widgets/GridPageDelegate.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/competition/WorldDelegate.h"
#include "ui/menus/MainMenuSelectLevel.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/shop/PurchasePopup.h"

using namespace engine;

namespace {

constexpr int kColumns = 4;
constexpr Size kCell{220, 460};

} // namespace

bool DistanceTab::init(MainMenuSelectLevel* menu)
{
    setName("distanceTab");
    host = menu;
    return initStudio("DistanceTab.csb");
}

bool DistanceTab::initStudio(const std::string& file)
{
    root = addPageLayout(this, file);
    if (root)
        populateItemList();
    return root != nullptr;
}

void DistanceTab::populateItemList()
{
    // These pointers lead to rows of the grid that is emptied below, so they go first; a later
    // highlightItem would otherwise reach a removed row.
    rows.clear();
    highlighted = nullptr;
    GridPageDelegate& grid = *createPageGrid(root, kCell, kColumns);
    grid.removeAllItems();
    const PlayerInfo& player = *PlayerInfo::instance;
    for (const WorldDefinition* world : WorldManager::getInstance()->getDefinitions()) {
        WorldDelegate* row = player.isWorldEnabled(world->id) ? WorldDelegate::create(world) : nullptr;
        if (!row)
            continue;
        grid.additem(row);
        rows.push_back(row);
        setShown(row, "locked", !player.isOwnedWorld(world->id));
        if (player.isOwnedWorld(world->id))
            continue;
        // Read once and captured by the click handler, so label, popup and log agree until the
        // list is filled again.
        const int price = Economy::getInstance()->getDistanceUnlockPrice(world->id);
        PriceTextComponent::showCoins(row, "priceLabel", price);
        // A world that costs nothing is the player's for a tap, so it shows no padlock.
        setShown(row, "padlock", price > 0);
        onClick(row, "enduranceButton", [=, this] { offerWorld(row, world, price); });
    }
}

void DistanceTab::offerWorld(WorldDelegate* row, const WorldDefinition* world, int price)
{
    // The handler stays on the row after a purchase, so ownership is asked again at each click:
    // the same button first sells the world, then starts it.
    if (PlayerInfo::instance->isOwnedWorld(world->id))
        return row->startLevel();
    const LevelDefinition& level = *row->getLevelDefinition();
    const PurchasePopup::Offer offer{.title = level.getLocalizedTitle(),
                                     .description = level.getLocalizedDescription(),
                                     .icon = world->icon,
                                     .price = price,
                                     .onPaid = [=] { grantWorld(row, world, price); },
                                     .goToShop = [this] { pageRequested(MainMenuSelectLevel::kShopPage); },
                                     .onClosed = [this] { host->popCloseable(); }};
    // Pushed only when a popup was made, so that the pop in onClosed has its counterpart.
    if (Node* popup = PurchasePopup::create("PurchaseDistancePopup.csb", Popup::Dismissal::NoBackKey, offer)) {
        host->addChild(popup);
        host->pushCloseable(popup->guarded([popup] { popup->removeFromParent(); }));
    }
}

void DistanceTab::grantWorld(WorldDelegate* row, const WorldDefinition* world, int price)
{
    PlayerInfo& player = *PlayerInfo::instance;
    player.addOwnedWorld(world->id);
    setShown(row, "locked", false);
    row->refresh();
    player.save();
    playSound("level-purchase");
    // Counted after the world was added: a player who had two worlds logs 3.
    const int owned = player.getOwnedWorldCount();
    BusinessIntelligence::onLevelUnlocked(owned);
    Lumentrack::getInstance()
        ->logEvent("level_unlock")
        ->set("level_name", world->id)
        .set("coins_cost", price)
        .set("unlocked", owned);
}

void DistanceTab::highlightItem(const LevelDefinition* level)
{
    if (highlighted)
        highlighted->setSelected(false);
    // Rows are matched by the level's address; a level that has no row leaves nothing highlighted.
    const auto found = std::ranges::find(rows, level, &WorldDelegate::getLevelDefinition);
    highlighted = found == rows.end() ? nullptr : *found;
    if (highlighted)
        highlighted->setSelected(true);
}

void DistanceTab::onExit()
{
    // Ended on leaving, so the page does not come back with an old highlight.
    highlightItem(nullptr);
    Widget::onExit();
}
