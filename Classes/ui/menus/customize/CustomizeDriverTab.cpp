/*
 * Fills the grid with the driver's items and dresses the picture of the driver to match. Each show
 * method adds a header and a group of cells through addItems, which also puts the worn item on the
 * picture. A tap on a cell changes the picture first and then the career, by way of the item's
 * equip. Heads, bodies and legs are applied to nodes of the picture, while a hat is a node of its
 * own that has to be taken off before the next.
 */
#include "ui/menus/customize/CustomizeDriverTab.h"

#include "core/screens/Screen.h"
#include "engine/protobuf/DriverCustomization.pb.h"
#include "progress/PlayerInfo.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

// A hat node 0.4 units wide comes out 0.4 * 245 = 98 points wide.
constexpr float kHatPointsPerMetre = 245;
constexpr float kHatHeight = -50;

DriverCustomization& driver()
{
    return *PlayerInfo::instance->getDriverCustomization();
}

} // namespace

bool CustomizeDriverTab::init(Node* picture)
{
    setName("driverPage");
    // Must be set before the groups are built, because they dress this picture as they go.
    driverRoot = picture;
    if (!initGrid("CustomizeDriverTab.csb"))
        return false;
    showHats();
    showHeads();
    showBodies();
    showLegs();
    return true;
}

// The cells keep pointers to the elements of the map, so it has to outlive them. While the page is
// built, the worn item is only put on the picture; equip waits for a tap.
template <class Item>
void CustomizeDriverTab::addItems(const std::string& group, const std::map<std::string, Item>& items,
                                  const std::string& wornId, void (CustomizeDriverTab::*dress)(const Item&))
{
    for (const auto& [id, item] : items) {
        addItem(group, &item, id == wornId, [this, dress, chosen = &item] {
            (this->*dress)(*chosen);
            chosen->equip();
        });
        if (id == wornId)
            (this->*dress)(item);
    }
}

void CustomizeDriverTab::showHats()
{
    insertHeader(localized("HATS"));
    // This goes before the hats: the cell starts out selected, and a worn hat added later takes
    // the selection from it.
    addNone("HATS", [this] {
        driver().clear_hat();
        removeHat();
    });
    addItems("HATS", CustomizationManager::getInstance()->getHats(), driver().hat(), &CustomizeDriverTab::setHat);
}

void CustomizeDriverTab::showHeads()
{
    insertHeader(localized("HAIR STYLE"));
    addItems("HEADS", CustomizationManager::getInstance()->getHeads(), driver().head(), &CustomizeDriverTab::setHead);
}

void CustomizeDriverTab::showBodies()
{
    insertHeader(localized("SHIRTS AND JACKETS"));
    addItems("BODIES", CustomizationManager::getInstance()->getBodies(), driver().body(), &CustomizeDriverTab::setBody);
}

void CustomizeDriverTab::showLegs()
{
    insertHeader(localized("PANTS"));
    addItems("LEGS", CustomizationManager::getInstance()->getLegs(), driver().legs(), &CustomizeDriverTab::setLegs);
}

void CustomizeDriverTab::setHead(const DriverHead& head)
{
    head.applyTo(findNode(driverRoot, "headButton"));
}

void CustomizeDriverTab::setBody(const DriverBody& body)
{
    body.applyTo(findNode(driverRoot, "bodyButton"));
}

void CustomizeDriverTab::setLegs(const DriverLegs& legs)
{
    legs.applyTo(findNode(driverRoot, "legsButton"));
}

// The old hat goes even when the new one has no node, which leaves the driver bareheaded. The new
// one is centred across its holder.
void CustomizeDriverTab::setHat(const DriverHat& hat)
{
    removeHat();
    hatNode = hat.getNode();
    if (!hatNode)
        return;
    Node* holder = findNode(driverRoot, "hatButton");
    hatNode->setPosition(holder->getContentSize().width / 2, kHatHeight);
    hatNode->setScale(kHatPointsPerMetre);
    holder->addChild(hatNode);
}

void CustomizeDriverTab::removeHat()
{
    if (hatNode)
        std::exchange(hatNode, nullptr)->removeFromParent();
}
