/*
 * Builds a shop page with store packs under one header and coin bundles, paid for in gems, under
 * another, then shrinks it to fit the room it has. Prices may change after the cells are built, so
 * refreshIapItems runs at the end of the build and again on word from IapManager, finding the
 * cells by id in itemNodes. Store packs are bought through IapManager, and bundles through
 * ConversionPopup, which can lead on to NotEnoughGemsPopup. openPopup holds the latest of these
 * popups for the back key.
 */
#include "ui/menus/shop/ShopTab.h"

#include "content/Economy.h"
#include "core/Utils.h"
#include "core/widgets/CustomListView.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/layout/LayoutRule.h"
#include "engine/scene/Scene.h"
#include "platform/IapManager.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/shop/ConversionPopup.h"
#include "ui/menus/shop/NotEnoughGemsPopup.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kColumns = 3;
constexpr Size kCell{200, 230};
constexpr Size kItem{160, 200};
constexpr float kHeaderHeight = 60;
constexpr float kHeaderLift = 25;
constexpr float kFooterHeight = 40;
constexpr float kLeastDiscountPercent = 2;
constexpr float kScrollSeconds = 0.5f;

void buyFromStore(const IAPDefinition& item, Vec2 button)
{
    Lumentrack::getInstance()->logEvent("iap_item_opened")->set("id", item.id);
    // The answer may come long after the tap, so the callback keeps copies of what it needs and
    // fetches the player only when it runs.
    IapManager::getInstance()->requestIap(item, [button, paysGems = item.gemAmount >= 1](int amount) {
        PlayerInfo& player = *PlayerInfo::instance;
        if (paysGems) {
            player.addDiamonds(amount, button);
            playSound("gem");
        } else {
            player.addCoins(amount, button);
        }
        player.save();
    });
}

} // namespace

bool ShopTab::init()
{
    setName("shopTab");
    root = addPageLayout(this, "ShopTab.csb");
    if (!root)
        return false;
    // The grid must be filled before it is fitted, as the fitting adds up the heights of its rows.
    populateIapItems();
    fitGridBetweenBars();
    addKeyListener({.released = [this](KeyEvent& event) { onKeyReleased(event); }});
    // There is one such callback, so a new tab takes it over from an older one, and sStoreListener
    // tells whose it is.
    IapManager::getInstance()->onPricesUpdated = [this] { refreshIapItems(); };
    sStoreListener = this;
    return true;
}

ShopTab::~ShopTab()
{
    // When a second tab has been made before the first is destroyed, the callbacks belong to the
    // second and must be left alone.
    if (sStoreListener != this)
        return;
    sStoreListener = nullptr;
    // The price callback holds a pointer to this tab, which would dangle if it stayed.
    IapManager::getInstance()->onPricesUpdated = nullptr;
    IapManager::getInstance()->onPurchased = nullptr;
}

void ShopTab::populateIapItems()
{
    GridPageDelegate& grid = *createPageGrid(root, kCell, kColumns);
    grid.removeAllItems();
    // Goes together with emptying the grid: the map points to the cells that have just been
    // removed.
    itemNodes.clear();

    addHeader(grid, localized("GEMS"));
    for (const IAPDefinition* item : Economy::getInstance()->iapItems) {
        // Packs that give coins get no cell, and refreshIapItems passes over them because their
        // ids are not in the map.
        if (item->coinAmount <= 0)
            addGemPack(grid, item);
    }
    addHeader(grid, localized("COINS"));
    for (const GemsToCoinsDefinition* item : Economy::getInstance()->gemsToCoinsConversionItems)
        addCoinBundle(grid, item);
    grid.addRow(kFooterHeight, nullptr);
    // Comes last, since it fills in only those cells that are already in the map.
    refreshIapItems();
}

void ShopTab::fitGridBetweenBars()
{
    auto* list = findNode<CustomListView>(root, "grid");
    float rows = 0;
    for (const Node* row : list->getItems())
        rows += row->getContentSize().height;
    const Size room = list->getContentSize();
    // Never enlarges. With 600 of room and 800 of rows, fit is 0.75: the list is made 600 / 0.75 =
    // 800 high, enough for all the rows, and the scale brings it back to 600 on screen. The width
    // is not made up for, so the grid gets narrower.
    const float fit = std::min(1.0f, room.height / rows);
    // The list keeps its place between the bars, and what it shows shrinks.
    const auto toMiddle = [list] {
        return (Vec2(0.5f, 0.5f) - list->getAnchorPoint()) * list->getContentSize().toVec() * list->getScale();
    };
    // Resizing works from the anchor point and would move the middle. So the middle is noted with
    // the old size, and toMiddle is called again below to read the new one.
    const Vec2 middle = list->getPosition() + toMiddle();
    list->setContentSize({room.width, room.height / fit});
    list->setPosition(middle - toMiddle());
    // Scaling also works from the anchor point, so that is put in the centre for the page to
    // shrink evenly from all sides.
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(root->getContentSize().center());
    root->setScale(fit);
}

void ShopTab::addHeader(GridPageDelegate& grid, const std::string& title)
{
    Widget* holder = Widget::create();
    if (Node* header = addSizedLayout(holder, "IAPGridHeader.csb")) {
        setText(header, "header", title);
        header->setPositionY(kHeaderLift);
    }
    // The row is added even when the header's layout fails to load, which leaves an empty strip.
    grid.addRow(kHeaderHeight, holder);
}

Node* ShopTab::addCell(GridPageDelegate& grid, const std::string& file, const std::string& id, const std::string& icon)
{
    Widget* cell = Widget::create();
    addSizedLayout(cell, file);
    cell->setContentSize(kItem);
    setPicture(cell, "icon", icon);
    letTouchesThrough(findNode<Widget>(cell, "purchaseButton"));
    grid.additem(cell);
    // Ids must be unique across packs and bundles: a repeated one would replace the earlier cell
    // in the map.
    return itemNodes[id] = cell;
}

void ShopTab::addGemPack(GridPageDelegate& grid, const IAPDefinition* item)
{
    Node* cell = addCell(grid, "IAP_item.csb", item->id, item->icon);
    // The same test as in buyFromStore, so the amount shown is in the currency that is paid out.
    layOut(*setText(cell, "amount", Utils::formatNumber(item->gemAmount >= 1 ? item->gemAmount : item->coinAmount)));
    // The button's position is taken at the tap, as the list may have been scrolled since. The
    // handler keeps the item's pointer, so the definition must outlive the cell.
    onClick(cell, "purchaseButton", [=] { buyFromStore(*item, screenPosition(findNode(cell, "purchaseButton"))); });
}

void ShopTab::addCoinBundle(GridPageDelegate& grid, const GemsToCoinsDefinition* item)
{
    Node* cell = addCell(grid, "IAP_conversion_item.csb", item->id, item->icon);
    // Worked out once as a whole number, so that the label and the popup that adds the coins
    // agree.
    const int coins = static_cast<int>(item->gemAmount * item->gemsToCoinsConversion);
    PriceTextComponent::showGems(cell, "priceLabel", item->gemAmount);
    layOut(*setText(cell, "coinAmount", Utils::formatNumber(coins)));
    onClick(cell, "purchaseButton", [=, this] { areYouSurePopup(item, coins); });
}

void ShopTab::refreshIapItems()
{
    IapManager& store = *IapManager::getInstance();
    for (const IAPDefinition* item : Economy::getInstance()->iapItems) {
        const auto found = itemNodes.find(item->id);
        if (found == itemNodes.end())
            continue;
        const float percent = store.getIapDiscountPercent(*item);
        setText(found->second, "price", store.getIapPrice(*item));
        setShown(found->second, "discount", percent >= kLeastDiscountPercent);
        // The cast drops the fraction, so 14.9 is shown as -14%. The text is set even while the
        // badge is hidden.
        setText(found->second, "discountPercent", Utils::makeShortString("-%d%%", static_cast<int>(percent)));
    }
}

void ShopTab::areYouSurePopup(const GemsToCoinsDefinition* item, int coins)
{
    open(ConversionPopup::create(*item, coins, [this] { reportMissingGems(); }));
}

// Runs inside the conversion popup's click handler, before that popup closes. openPopup therefore
// already points to the new popup when the old one goes.
void ShopTab::reportMissingGems()
{
    playSound("purchase-fail");
    open(NotEnoughGemsPopup::create([this](bool getGems) {
        // The store packs are the first section, so the top of the list is where gems are sold.
        if (getGems)
            findNode<ScrollView>(root, "grid")->scrollToPercent(0, kScrollSeconds, true);
    }));
}

void ShopTab::open(Node* popup)
{
    getScene()->addChild(popup);
    openPopup = popup;
}

void ShopTab::onKeyReleased(KeyEvent& event)
{
    // A popup that has closed itself is still remembered here but has no parent. The key is then
    // not stopped.
    if (event.key != Key::Back || !openPopup || !openPopup->getParent())
        return;
    // Removes the popup without calling its close(), so NotEnoughGemsPopup gives no answer on this
    // way out.
    openPopup->removeFromParent();
    event.stop();
}
