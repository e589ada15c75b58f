/*
 * Draws one upgrade slot of the garage and turns its clicks into the selected and tuned events,
 * without changing any level itself. refreshStatus redraws the slot from PlayerInfo, so it has to
 * be called again after a level changes. The tuned level drives the level text and the price, the
 * bought level the icon and the limit for tuning up.
 */
#include "ui/menus/garage/VehicleUpgradeDelegate.h"

#include "content/vehicles/VehicleUpgradeDefinition.h"
#include "core/Utils.h"
#include "core/screens/Screen.h"
#include "engine/layout/LayoutRule.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/garage/UpgradeRules.h"

using namespace engine;

namespace {

constexpr const char* kLayoutFile = "VehicleUpgradeDelegate.csb";
constexpr Color3 kSpentArrow{127, 127, 127};

std::string goldenIcon(const std::string& icon)
{
    // Cuts at the first dot: "a.png" becomes "a_golden.png".
    return icon.substr(0, icon.find('.')) + "_golden.png";
}

} // namespace

bool VehicleUpgradeDelegate::init(VehicleUpgradeDefinition* upgrade)
{
    root = addSizedLayout(this, kLayoutFile);
    if (!root)
        return false;
    // Sets definition, which the click handlers read through tunedLevel and boughtLevel.
    refreshStatus(upgrade);
    // Below the bought level a click tunes up by one; at that level it selects the slot instead.
    onClick(root, "upgradebutton", [this] { tunedLevel() < boughtLevel() ? tuned(this, 1) : selected(this); });
    onClick(root, "tuneDown", [this] { tuned(this, -1); });
    setFreeWithVideoAd(false);
    return true;
}

// Popping the garage ends the actions of its slots.
void VehicleUpgradeDelegate::onEnter()
{
    Widget::onEnter();
    loopTimeline(this, kLayoutFile, "freeUpgrade");
}

UpgradeStatus* VehicleUpgradeDelegate::getStatus() const
{
    return PlayerInfo::instance->getUpgradeStatus(definition->vehicleId, definition->id);
}

int VehicleUpgradeDelegate::tunedLevel() const
{
    const UpgradeStatus* status = getStatus();
    // A vehicle without a status counts as level 0, so a slot can be drawn before anything is
    // owned.
    return status ? status->level() : 0;
}

int VehicleUpgradeDelegate::boughtLevel() const
{
    const UpgradeStatus* status = getStatus();
    return status ? status->maxlevel() : 0;
}

bool VehicleUpgradeDelegate::isFullyBought() const
{
    return isLastLevel(*definition, boughtLevel());
}

int VehicleUpgradeDelegate::getPrice() const
{
    // Priced from the bought level, whereas refreshPrice shows the step from the tuned one.
    return upgradePrice(*definition, boughtLevel());
}

void VehicleUpgradeDelegate::refreshStatus(VehicleUpgradeDefinition* upgrade)
{
    // Has to be set first, as everything below reads the levels through it.
    definition = upgrade;
    refreshButtons();
    setText(root, "upgradelvltxt",
            Utils::makeString(localized("LEVEL %d/%d").c_str(), tunedLevel() + 1, upgrade->maxLevels));
    // Stays golden when a fully bought upgrade is tuned down. With 10 levels, bought 9 and tuned
    // 4, the text reads 5/10 beside the golden icon.
    setPicture(root, "upgradeIcon", isFullyBought() ? goldenIcon(upgrade->icon) : upgrade->icon);
    setText(root, "title", upgrade->getLocalizedName());
    refreshPrice();
}

void VehicleUpgradeDelegate::refreshPrice()
{
    Node* priceRoot = findNode(root, "priceRoot");
    const bool maxed = isLastLevel(*definition, tunedLevel());
    if (maxed)
        PriceTextComponent::removeFrom(setText(priceRoot, "priceLabel", localized("MAX")));
    else
        PriceTextComponent::showCoins(priceRoot, "priceLabel", upgradePrice(*definition, tunedLevel()));
    // The price leaves room for its icon; the word stands in the middle.
    Node* label = findNode(priceRoot, "priceLabel");
    // Set in both cases, because tuning down from the last level brings the price back and the
    // label must return to its place in the layout.
    label->setPositionX(maxed ? priceRoot->getContentSize().width / 2
                              : label->getComponent<LayoutRule>()->getRestPosition().x);
    setShown(priceRoot, "priceIcon", !maxed);
    setPicture(priceRoot, "buttonImage",
               maxed ? "ui/panelkit/buttons/button-orange.png" : "ui/panelkit/buttons/button-green.png");
}

void VehicleUpgradeDelegate::refreshButtons()
{
    setShown(root, "tuneDown", tuneMode);
    // The grey only marks level 0; a click still sends tuned with -1.
    findNode(root, "downArrow")->setColor(tunedLevel() < 1 ? kSpentArrow : kWhite);
    setShown(root, "tuneUpRoot", tunedLevel() < boughtLevel());
}

void VehicleUpgradeDelegate::setFreeWithVideoAd(bool free)
{
    freeWithVideoAd = free;
    setShown(root, "priceRootVideo", free);
    setShown(root, "priceRoot", !free);
}

void VehicleUpgradeDelegate::setTuneMode(bool on)
{
    // Plays only when the mode is switched on, so repeating the call doesn't restart it.
    if (on && !tuneMode)
        playTimeline(root, kLayoutFile, "showTuning");
    // Stored before the refresh, since refreshButtons shows the down button by it.
    tuneMode = on;
    refreshStatus(definition);
}
