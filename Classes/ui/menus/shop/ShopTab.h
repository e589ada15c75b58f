#pragma once

#include "engine/ui/Widget.h"

#include <map>

class GridPageDelegate;
struct GemsToCoinsDefinition;
struct IAPDefinition;

// The main menu's shop page: gems from the store, and coins for gems.
class ShopTab : public engine::Widget {
public:
    static ShopTab* create() { return engine::makeAndInit<ShopTab>(); }
    bool init();
    ~ShopTab() override;

    void populateIapItems();
    // Shows the store's prices and discounts.
    void refreshIapItems();
    void areYouSurePopup(const GemsToCoinsDefinition* item, int coins);
    void setSelected(bool) {}

private:
    // A screen wider than 3:2 is too low for both sections between the bars, so the page shrinks until they fit.
    void fitGridBetweenBars();
    void addHeader(GridPageDelegate& grid, const std::string& title);
    Node* addCell(GridPageDelegate& grid, const std::string& file, const std::string& id, const std::string& icon);
    void addGemPack(GridPageDelegate& grid, const IAPDefinition* item);
    void addCoinBundle(GridPageDelegate& grid, const GemsToCoinsDefinition* item);
    void open(Node* popup);
    void reportMissingGems();
    void onKeyReleased(engine::KeyEvent& event);

    // The page that the store's callbacks were last set by. A rebuilt menu's page is made before the old one goes.
    static inline const ShopTab* sStoreListener = nullptr;

    Node* root = nullptr;
    std::map<std::string, Node*> itemNodes;
    engine::Weak<Node> openPopup;
};
