/*
 * Fills the popup for one vehicle upgrade, takes coins or a watched video as payment, and raises
 * the level stored in PlayerInfo. setUpgrade has to run before showAnimated, because it fills the
 * labels and ties the buttons to the upgrade. Both ways of paying end in install, which writes and
 * logs the new level and then calls upgradeInstalled for the event, the count-up and the delayed
 * closing. The handlers look the status up again rather than keep the one given to setUpgrade, so
 * they act on the level as it is then. Levels count from 0, so the level text adds one.
 */
#include "ui/menus/garage/UpgradePopup.h"

#include "content/vehicles/VehicleUpgradeDefinition.h"
#include "core/Utils.h"
#include "core/widgets/AnimateNumericTextTo.h"
#include "core/widgets/CustomButton.h"
#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scene.h"
#include "platform/AdManager.h"
#include "platform/BusinessIntelligence.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/PriceTextComponent.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/garage/UpgradeRules.h"
#include "ui/menus/popups/NoVideosPopup.h"
#include "ui/menus/shop/NotEnoughMoneyPopup.h"

#include <set>

using namespace engine;

namespace {

constexpr const char* kLayoutFile = "upgrade_popup.csb";
constexpr float kStatCountSeconds = 0.3f;
constexpr float kLevelCountSeconds = 0.15f;
constexpr float kLingerSeconds = 0.7f;

struct StatLabels {
    const char* title;
    const char* value;
    const char* increase;
};
// init pairs these with the stats array by index, so the table needs an entry for each element
// there.
constexpr StatLabels kStatLabels[] = {
    {"upgradeStat1", "upgradeStat1Value", "upgradeStat1Increase"},
    {"upgradeStat2", "upgradeStat2Value", "upgradeStat2Increase"},
};

// Null when the vehicle is not owned or nothing is left to buy.
UpgradeStatus* raisableStatus(const VehicleUpgradeDefinition& upgrade)
{
    UpgradeStatus* status = PlayerInfo::instance->getUpgradeStatus(upgrade.vehicleId, upgrade.id);
    // Only maxlevel(), the bought level, decides here. An upgrade that is fully bought but tuned
    // down by level() still gives null.
    return status && !isLastLevel(upgrade, status->maxlevel()) ? status : nullptr;
}

const char* signOf(int increase)
{
    // std::to_string writes the minus itself: -3 stays "-3", while 3 becomes "+3".
    return increase < 0 ? "" : "+";
}

} // namespace

void UpgradePopup::UpgradeStatDescription::clear()
{
    // countUpTo skips a line without an effect, so lines that the next upgrade doesn't use stay
    // hidden.
    effect = nullptr;
    for (Label* label : {titleText, valueText, increaseText}) {
        // A count-up still running would write its numbers over the next upgrade's text, and its
        // closing hide would take away an increase just shown.
        label->stopAllActions();
        label->setVisible(false);
    }
}

void UpgradePopup::UpgradeStatDescription::show(const UpgradeEffectDefinition& source, int stat, int level,
                                                bool withIncrease)
{
    // Points into the upgrade's own list of effects, which has to outlive this line's use, up to
    // the next clear().
    effect = &source;
    statIndex = stat;
    const int increase = source.getEffectStatIncrease(stat, level);
    titleText->setText(source.getEffectStatTitle(stat));
    valueText->setText(std::to_string(source.getEffectStatValue(stat, level)));
    increaseText->setText(signOf(increase) + std::to_string(increase));
    titleText->setVisible(true);
    valueText->setVisible(true);
    increaseText->setVisible(withIncrease);
}

void UpgradePopup::UpgradeStatDescription::countUpTo(int level) const
{
    if (!effect)
        return;
    // The level is the one just reached, so the increase belongs to the step below it. With a
    // value of 40 at level 3 and 45 at level 4, countUpTo(4) runs the value from 40 to 45 while
    // the increase falls from 5 to 0.
    const int increase = effect->getEffectStatIncrease(statIndex, level - 1);
    valueText->runAction(AnimateNumericTextTo::create(kStatCountSeconds,
                                                      effect->getEffectStatValue(statIndex, level - 1),
                                                      effect->getEffectStatValue(statIndex, level), ""));
    // The increase flows into the value, and once it is spent there is nothing to show: "+0" would read as a
    // level that brought nothing.
    increaseText->runAction(
        act::sequence(AnimateNumericTextTo::create(kStatCountSeconds, increase, 0, signOf(increase)), act::hide()));
}

bool UpgradePopup::init(std::function<void()> shopCallback)
{
    goToShop = std::move(shopCallback);
    root = addFullScreenLayout(this, kLayoutFile);
    if (!root)
        return false;
    for (std::size_t line = 0; line < stats.size(); ++line) {
        stats[line].titleText = findNode<Label>(root, kStatLabels[line].title);
        stats[line].valueText = findNode<Label>(root, kStatLabels[line].value);
        stats[line].increaseText = findNode<Label>(root, kStatLabels[line].increase);
    }
    onClickWithSound(root, "closeButton", "dialog-hide", [this] { hide(); });
    onClick(root, "closer", [this] {
        playSound("dialog-hide");
        hide();
    });
    // Has to be found before setFreeWithVideoAd, which uses it without a check. It exists in the
    // free layout alone, while each layout has a buy button of its own.
    videoButton = findNode<Widget>(findNode(findNode(root, "freeUpgradeRoot"), "freeUpgrade"), "button");
    setFreeWithVideoAd(false);
    return true;
}

void UpgradePopup::hide()
{
    // This also cancels the delayed closing that upgradeInstalled starts, so closing by hand
    // during that time leaves nothing behind to hide a later popup.
    stopAllActions();
    setVisible(false);
}

// Switches between the paid and the free layout and points buyButton at the one in use. Whatever
// touches buyButton has to come after this call.
void UpgradePopup::setFreeWithVideoAd(bool free)
{
    freeWithVideoAd = free;
    Node* paidRoot = setShown(root, "upgradeRoot", !free);
    Node* freeRoot = setShown(root, "freeUpgradeRoot", free);
    // The price is taken off the old button while buyButton still points at it. On the first call,
    // from init, there is none yet.
    if (buyButton)
        PriceTextComponent::removeFrom(findNode(buyButton, "popupcost"));
    buyButton = findNode<Widget>(findNode(free ? freeRoot : paidRoot, "buyUpgrade"), "button");
    // Undoes what the last use left: playVideoFor disables this button and upgradeInstalled hides
    // it.
    videoButton->setVisible(true);
    videoButton->setEnabled(true);
}

void UpgradePopup::setUpgrade(VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status, bool freeWithVideo)
{
    // Comes first because setCost and the click handler below work on the buyButton chosen here.
    setFreeWithVideoAd(freeWithVideo);
    setUpgradeStats(upgrade, status);
    setText(root, "popuptitle", upgrade->getLocalizedName());
    setText(root, "popupdesc", upgrade->getLocalizedDescription());
    setCost(upgrade, status);
    // The count-up of an earlier purchase may still be running on this label and would overwrite
    // the new text, so its actions are stopped.
    setText(root, "popupLevel", Utils::makeString(localized("Level %d").c_str(), status->maxlevel() + 1))
        ->stopAllActions();
    setPicture(findNode(root, "popup"), "icon", upgrade->icon);
    setShown(root, "upIcon", !isLastLevel(*upgrade, status->maxlevel()));

    onClickWithSound(buyButton->getParent(), "button", "", [=, this] { purchaseButtonHandler(upgrade); });
    videoButton->setOnClick([=, this] { playVideoFor(upgrade); });
}

void UpgradePopup::setUpgradeStats(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status)
{
    // All lines are cleared first, since show() neither stops old actions nor hides the lines left
    // over.
    for (UpgradeStatDescription& line : stats)
        line.clear();
    std::set<UpgradeType> shownTypes;
    auto line = stats.begin();
    for (const UpgradeEffectDefinition& effect : upgrade->upgradeEffects) {
        // A second effect of the same type is passed over, so that one type doesn't fill both
        // lines.
        if (!shownTypes.insert(effect.type).second)
            continue;
        for (int stat = 0; stat < effect.getEffectStatCount() && line != stats.end(); ++stat) {
            // A line is used up only by a stat that the next step changes. With increases of 5 and
            // 0 in one effect and 3 in the next, the lines show 5 and 3; further stats are
            // dropped. The values are those of the tuned level, but the bought level decides
            // whether the increase is shown.
            if (effect.getEffectStatIncrease(stat, status->level()) != 0)
                (line++)->show(effect, stat, status->level(), !isLastLevel(*upgrade, status->maxlevel()));
        }
    }
}

void UpgradePopup::setCost(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status)
{
    // A price is looked up only while there is a step left to buy. The step starts from the bought
    // level, whatever level is tuned.
    const bool forSale = !isLastLevel(*upgrade, status->maxlevel());
    buyButton->setVisible(forSale);
    if (forSale)
        PriceTextComponent::showCoins(buyButton, "popupcost", upgradePrice(*upgrade, status->maxlevel()));
    else
        PriceTextComponent::removeFrom(findNode(buyButton, "popupcost"));
}

void UpgradePopup::showAnimated()
{
    playSound("dialog-show");
    setVisible(true);
    // The delayed closing of an earlier purchase would otherwise hide the popup that has just been
    // opened.
    stopAllActions();
    playTimeline(this, kLayoutFile, "show");
    loopTimeline(this, kLayoutFile, "loop");
    if (freeWithVideoAd)
        loopTimeline(videoButton->getParent(), "upgrade_button_free.csb", "loop");
}

void UpgradePopup::purchaseButtonHandler(VehicleUpgradeDefinition* upgrade)
{
    // Checked before any coins are taken, because install relies on a status that can still be
    // raised.
    const UpgradeStatus* status = raisableStatus(*upgrade);
    if (!status)
        return;
    const int price = upgradePrice(*upgrade, status->maxlevel());
    if (!PlayerInfo::instance->useCoins(price))
        return offerMissingCoins(price);
    // Paying coins while the free offer is on uses up the offer as well.
    if (freeWithVideoAd)
        PlayerInfo::instance->resetFreeUpgrade();
    playSound("upgrade-purchase");
    install(upgrade, "coins", price);
}

void UpgradePopup::offerMissingCoins(int price)
{
    playSound("purchase-fail");
    getScene()->addChild(NotEnoughMoneyPopup::create(price, [this](bool getGems) {
        if (getGems)
            goToShop();
    }));
}

void UpgradePopup::playVideoFor(VehicleUpgradeDefinition* upgrade)
{
    // Blocks a second video while one is requested. onFailure enables the button again.
    videoButton->setEnabled(false);
    // The ad manager keeps both callbacks, and may call them again.
    const auto rewarded = std::make_shared<bool>(false);
    // Both callbacks hold the same flag through the shared pointer, so a reward is visible to a
    // later failure call.
    const auto onReward = [=, this](int) {
        // The exchange comes first, so the flag is set even when nothing can be raised any more,
        // and a repeated reward installs nothing. The status is checked again because the level
        // may have changed during the video.
        if (std::exchange(*rewarded, true) || !raisableStatus(*upgrade))
            return;
        PlayerInfo::instance->resetFreeUpgrade();
        install(upgrade, "video_ad", 0);
    };
    const auto onFailure = [=, this] {
        // An enabled button means that this failure was already handled or that setFreeWithVideoAd
        // has reset the popup, so no second message appears.
        if (*rewarded || videoButton->isEnabled())
            return;
        videoButton->setEnabled(true);
        if (isRunning())
            getScene()->addChild(NoVideosPopup::create(localized("FREE UPGRADE")));
    };
    AdManager::getInstance()->playVideoAd(guarded(onReward), guarded(onFailure), VideoGroup::FreeUpgrade);
}

// The caller must have checked raisableStatus: the result is used here without a null check.
void UpgradePopup::install(VehicleUpgradeDefinition* upgrade, const char* reason, int cost)
{
    PlayerInfo& player = *PlayerInfo::instance;
    UpgradeStatus* status = raisableStatus(*upgrade);
    status->set_maxlevel(status->maxlevel() + 1);
    // A new level is put to use at once, even if the upgrade was tuned down. Bought 4 and tuned 2
    // become 5 and 5.
    status->set_level(status->maxlevel());
    // Logging and the checks below come after the raise, so they report the new level.
    logUpgrade(upgrade, status, reason, cost);
    BusinessIntelligence::onVehicleUpgraded(upgrade->vehicleId, player.getVehicleMaxPValue(upgrade->vehicleId));
    if (player.isVehicleFullyUpgraded(upgrade->vehicleId))
        player.unlockAchievement(AchievementId::FullyUpgraded);
    upgradeInstalled(upgrade);
}

void UpgradePopup::upgradeInstalled(VehicleUpgradeDefinition* upgrade)
{
    // Listeners run after the status is raised and before the popup starts to count.
    installed(upgrade);
    const int level = PlayerInfo::instance->getUpgradeStatus(upgrade->vehicleId, upgrade->id)->maxlevel();
    for (const UpgradeStatDescription& line : stats)
        line.countUpTo(level);
    buyButton->setVisible(false);
    videoButton->setVisible(false);
    // The label showed the old level plus one, which equals the new level. Going from 3 to 4, it
    // counts from 4 to 5.
    findNode(root, "popupLevel")
        ->runAction(AnimateNumericTextTo::create(kLevelCountSeconds, level, level + 1, localized("Level ")));
    runAction(act::after(kLingerSeconds, [this] {
        // Leaves the hidden popup in its paid layout, with the video button usable again.
        setFreeWithVideoAd(false);
        hide();
    }));
    playTimeline(this, kLayoutFile, "show");
}

void UpgradePopup::logUpgrade(const VehicleUpgradeDefinition* upgrade, const UpgradeStatus* status, const char* reason,
                              int cost)
{
    const auto event = Lumentrack::getInstance()->logEvent("vehicle_upgraded");
    event->set("vehicle", upgrade->vehicleId).set("upgrade", stripPrefix(upgrade->id)).set("level", status->level());
    event->set("reason", reason).set("upgrade_cost", cost);
    // Adds the tuned level of every upgrade in the vehicle's status, the one just bought included.
    for (const UpgradeStatus& each : PlayerInfo::instance->getVehicleStatus(upgrade->vehicleId)->upgrades())
        event->set("current_level_" + stripPrefix(each.upgradeid()), each.level());
    event->flush();
}
