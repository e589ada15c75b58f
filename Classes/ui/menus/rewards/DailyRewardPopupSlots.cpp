/*
 * Decides what a chest contains and builds its slots. fill picks the recipe for the kind of chest,
 * and each recipe ends in addFixedReward, which appends a RewardChoice, wires its controls, swaps
 * an unusable item for coins and shows the result. A slot then unlocks at once or waits for a
 * video. Cup chests also pass through addReward, which takes coins from preRolledCoins and turns
 * to customizations when these run out, so the coins must be rolled before the first slot is
 * added.
 */
#include "content/Economy.h"
#include "content/vehicles/VehicleManager.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/AdManager.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/RewardManager.h"
#include "ui/menus/rewards/ChestRules.h"
#include "ui/menus/rewards/DailyRewardPopup.h"
#include "vehicles/customization/CarSprite.h"
#include "vehicles/customization/CustomizationManager.h"

using namespace engine;

namespace {

constexpr const char* kItemLayout = "daily_reward_item.csb";
constexpr int kCoinsForBrokenItem = 2000;

Utils::Random& chestRandom()
{
    static Utils::Random random;
    return random;
}

int scaled(int coins, float multiplier)
{
    // Drops the fraction: 125 coins at 1.5 give 187.
    return static_cast<int>(static_cast<float>(coins) * multiplier);
}

void pulse(Node* node)
{
    constexpr float kSwell = 1.05f;
    // The two factors cancel out, so the endless repetition does not make the node drift in size.
    node->runAction(
        act::forever(act::sequence(act::scaleBy(0.5f, kSwell), act::scaleBy(0.5f, 1 / kSwell, ease::bounceOut))));
}

Node* turnGlow(Node* parent)
{
    Node* glow = findNode(parent, "glow");
    glow->runAction(act::forever(act::rotateBy(4, 180)));
    return glow;
}

// Around its position, at the size that suits the slot.
void fitItem(Node* item, Size slot, Unlock::Type type)
{
    // Hats and attachments are scenes in world units; the others are pictures, which would blur when enlarged.
    const bool isScene = type == Unlock::DRIVER_HAT || type == Unlock::CAR_ATTACHMENT;
    // Has to happen before the size is read below, since moving the hat changes the bounds of the
    // item.
    if (Node* hat = item->getChildByName("hat")) {
        hat->setPosition(0, 0);
        Utils::calculateContentSize(item);
    }
    item->setAnchorPoint(isScene ? Vec2() : Vec2(0.5f));
    const Size size = item->getContentSize();
    const float fitting = 0.7f * std::min(slot.height / size.height, slot.width / size.width);
    // In a slot of 200 by 300, an item of 100 by 100 has a fitting of 1.4. A scene is scaled by
    // 2.1, while a picture is capped at 1 and gets 1.5.
    item->setScale(1.5f * (isScene ? fitting : std::min(fitting, 1.0f)));
}

} // namespace

void DailyRewardPopup::fill(const RewardStatus* status)
{
    const Economy& economy = *Economy::getInstance();
    const DailyRewardDefinition* forRank = economy.getDailyRewardForRank(PlayerInfo::instance->getWcRank());
    // A rank without a definition gets a default one, so the code below needs no null checks.
    const DailyRewardDefinition definition = forRank ? *forRank : DailyRewardDefinition();
    switch (kind) {
    case RewardType::CupReward:
        return fillCupChest(definition, status ? RewardManager::getRewardKind(*status) : nullptr);
    case RewardType::Tutorial:
        // The tutorial must add exactly kTutorialSlots slots, none of them locked, or the numbers
        // in its collected events shift.
        addFixedReward(nullptr, economy.tutorialRewardCoins, 0, false);
        addFixedReward(CustomizationManager::getInstance()->getRandomCarPaint("jeep"), 0, 0, false);
        return addFixedReward(CustomizationManager::getInstance()->getRandomHat(), 0, 0, false);
    case RewardType::DailyToolbox:
        return fillToolbox(definition, economy.dailyToolboxCoinRewardMultiplier, economy.dailyToolboxGems);
    case RewardType::FreeReward:
        showChest("ui/panelkit/elements/toolbox_free_open.png", "ui/panelkit/elements/toolbox_free.png");
        return fillToolbox(definition, economy.freeRewardCoinRewardMultiplier, economy.freeRewardGems);
    }
}

void DailyRewardPopup::fillToolbox(const DailyRewardDefinition& definition, float coinMultiplier,
                                   const std::vector<int>& gemAmounts)
{
    addFixedReward(nullptr, scaled(drawAmount(definition.dailyRewardCoins, chestRandom()), coinMultiplier), 0, false);
    addFixedReward(nullptr, 0, drawAmount(gemAmounts, chestRandom()), false);
}

void DailyRewardPopup::fillCupChest(const DailyRewardDefinition& definition,
                                    const SpecialCupRewardDefinition* specialCup)
{
    if (specialCup)
        showChest(specialCup->chestImageOpen, specialCup->chestImageClosed);
    preRolledCoins = preRollCoins(definition.dailyRewardCoins, definition.dailyRewardMaxCoins, chestRandom());
    const float coinMultiplier = specialCup ? specialCup->coinRewardMultiplier : 1;
    // Each call takes one pre-rolled amount from the back. A roll of {300, 100} gives 100 and then
    // 300; a roll of one amount leaves the second slot to a customization; an empty roll leaves
    // both.
    addReward(definition, coinMultiplier);
    addReward(definition, coinMultiplier);

    RewardManager* rewards = RewardManager::getInstance();
    // The video reward is consumed while the slot is built, whether or not the player goes on to
    // watch the video.
    if (rewards->isVideoRewardAvailable())
        addFixedReward(nullptr, rewards->consumeVideoReward(), 0, true);
    else
        setShown(layout, "choice3", false);
}

void DailyRewardPopup::showChest(const std::string& openImage, const std::string& closedImage)
{
    setPicture(layout, "chestIconOpen", openImage);
    setPicture(layout, "chestIconClosed", closedImage);
}

void DailyRewardPopup::addReward(const DailyRewardDefinition& definition, float coinMultiplier)
{
    if (preRolledCoins.empty()) {
        Customization* prize = CustomizationManager::getInstance()->getRandomPrize();
        // The prize of the first slot is not unlocked until that slot is opened, so isUnlocked
        // alone would let the same prize appear twice.
        const bool alreadyInChest = std::ranges::find(choices, prize, &RewardChoice::item) != choices.end();
        if (prize && !prize->isUnlocked() && !alreadyInChest)
            return addFixedReward(prize, 0, 0, false);
        // Goes through the list so that the payout below applies the cup's multiplier as well: a
        // draw of 200 at 0.5 becomes 100, and a cup multiplier of 2 makes it 200 again.
        preRolledCoins.push_back(scaled(drawAmount(definition.dailyRewardCoins, chestRandom()),
                                        Economy::getInstance()->duplicateCustomizationRewardMultiplier));
    }
    addFixedReward(nullptr, scaled(preRolledCoins.back(), coinMultiplier), 0, false);
    preRolledCoins.pop_back();
}

void DailyRewardPopup::addFixedReward(Customization* item, int coins, int gems, bool videoLocked)
{
    const int index = static_cast<int>(choices.size());
    Node* root = findNode(layout, Utils::makeShortString("choice%d", index + 1));
    root->addChild(loadLayout(kItemLayout));
    // The reference holds only until the next slot is added, as the vector may then move its
    // entries.
    RewardChoice& choice = choices.emplace_back(RewardChoice{
        .root = root,
        .item = item,
        .coins = coins,
        .gems = gems,
        .closedBox = findNode<Widget>(root, "rewardClosed"),
        .rewardNode = setShown(root, "reward", false),
        .itemNode = item ? item->getNode() : nullptr,
        .videoLock = findNode<Widget>(root, "videoAdLock"),
    });
    wireSlot(index);
    // Must run before anything is shown, because it can turn an item into coins, and the
    // visibility of the nodes below depends on which it is.
    replaceUnusableItem(choice);

    setShown(root, "descriptionRoot", false);
    setShown(root, "equipButton", choice.item != nullptr);
    setShown(root, "coinNode", !choice.item && choice.coins > 0);
    setShown(root, "gemNode", !choice.item && choice.coins <= 0);
    if (choice.item)
        showItem(choice);
    else
        showCurrency(choice);

    if (!videoLocked)
        return unlockSlot(index);
    pulse(choice.videoLock);
    offerVideo(index, [] {});
    Lumentrack::getInstance()->logVideoAdOffered(VideoGroup::BonusReward);
}

void DailyRewardPopup::wireSlot(int index)
{
    const RewardChoice& choice = choices[index];
    Widget* equipButton = setClickSound(findNode<Widget>(choice.root, "equipButton"), "reward-box-equip");
    // Captures the index, not the choice, whose address may change as slots are added. The item is
    // looked up at the click, since replaceUnusableItem may have removed it after the wiring.
    equipButton->setOnClick([this, index, equipButton] {
        equipButton->setVisible(false);
        equipButton->setEnabled(false);
        if (Customization* item = choices[index].item)
            item->equip();
    });

    Widget* box = findNode<Widget>(choice.closedBox, "box");
    box->setOnTouch([this, index, box](Widget::TouchPhase phase, const Touch&) {
        if (phase == Widget::TouchPhase::Ended)
            openReward(index);
        // Moves are left out so that a dragging finger does not pile up scale actions. Any phase
        // other than Began brings the box back to full size, even if the touch did not end in a
        // claim.
        if (phase != Widget::TouchPhase::Moved)
            box->runAction(act::scaleTo(0.1f, phase == Widget::TouchPhase::Began ? 0.9f : 1.0f, ease::sineInOut));
    });

    turnGlow(choice.rewardNode);
    // The fade runs beside the rotation that turnGlow has started on the same node.
    turnGlow(choice.closedBox)
        ->runAction(
            act::forever(act::sequence(act::fadeTo(1, 255, ease::sineInOut), act::fadeTo(1, 180, ease::sineInOut))));
}

void DailyRewardPopup::replaceUnusableItem(RewardChoice& choice)
{
    if (!choice.item)
        return;
    // addReward has already sorted out owned prizes, but the tutorial's items arrive here
    // untested. One without a node pays a fixed sum, and one the player owns pays its price.
    if (!choice.itemNode) {
        engine::log("Something wrong with the customization. Log details to analytics and ignore...");
        Lumentrack::getInstance()->logEvent("error")->set("customization", choice.item->id);
        choice.coins = kCoinsForBrokenItem;
    } else if (PlayerInfo::instance->isUnlocked(choice.item->getType(), choice.item->id)) {
        choice.coins = choice.item->price();
    } else {
        return;
    }
    // With both pointers cleared, the display and payOut treat the slot as plain currency.
    choice.item = nullptr;
    choice.itemNode = nullptr;
}

void DailyRewardPopup::showItem(const RewardChoice& choice)
{
    const auto* paint = dynamic_cast<const CarSprite*>(choice.item);
    // Only a paint whose vehicle has a definition gets a description; for other items it stays
    // hidden, as addFixedReward left it.
    if (const VehicleDefinition* vehicle =
            paint ? VehicleManager::getInstance()->getDefinition(paint->vehicleId) : nullptr) {
        setText(choice.root, "description", vehicle->getLocalizedName());
        setShown(choice.root, "descriptionRoot", true)->setLocalZOrder(2);
    }
    choice.rewardNode->addChild(choice.itemNode, 1);
    choice.itemNode->setPosition(choice.rewardNode->getAnchorPointInPoints());
    fitItem(choice.itemNode, choice.root->getContentSize(), choice.item->getType());
    // Started after fitItem, because the pulse multiplies the scale that is set there.
    pulse(choice.itemNode);
}

void DailyRewardPopup::showCurrency(const RewardChoice& choice)
{
    // The same test as in payOut, so the amount shown is the one paid.
    const bool hasCoins = choice.coins > 0;
    pulse(findNode(choice.root, hasCoins ? "coinNode" : "gemNode"));
    setText(choice.root, hasCoins ? "coinAmount" : "gemAmount", std::to_string(hasCoins ? choice.coins : choice.gems));
}

void DailyRewardPopup::offerVideo(int index, const std::function<void()>& afterUnlock)
{
    // The player has done their part even when the video fails.
    const auto onVideoOver = guarded([this, index, afterUnlock](auto...) {
        unlockSlot(index);
        afterUnlock();
    });
    const auto playVideo = [onVideoOver] {
        AdManager::getInstance()->playVideoAd(onVideoOver, onVideoOver, VideoGroup::BonusReward);
    };
    Widget* lock = choices[index].videoLock;
    lock->setVisible(true);
    // The lock and the button inside it both start the video, so a tap on either works.
    lock->setOnClick(playVideo);
    onClick(lock, "videoAdButton", playVideo);
}

void DailyRewardPopup::unlockSlot(int index)
{
    RewardChoice& choice = choices[index];
    // A second call for the same slot stops here, so the opening timeline does not play again.
    if (std::exchange(choice.unlocked, true))
        return;
    choice.videoLock->setVisible(false);
    choice.videoLock->setEnabled(false);
    choice.rewardNode->setVisible(true);
    playTimeline(choice.root, kItemLayout, "open");
}
