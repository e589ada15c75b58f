/*
 * Runs the life of an opened chest: init records its kind and source, has the slots filled and
 * starts the timeout, and then the player claims slots through openReward. A slot counts as
 * waiting while it is unlocked and its closed box is enabled, and the Done button, the hint and
 * the closer all go by that. Leaving a cup chest may bring up a rating prompt.
 */
#include "ui/menus/rewards/DailyRewardPopup.h"

#include "content/EnumNames.h"
#include "content/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/scene/Scene.h"
#include "platform/AdManager.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/RewardManager.h"
#include "ui/menus/feedback/RatePopup.h"
#include "ui/menus/rewards/ChestRules.h"
#include "vehicles/customization/Customization.h"

#include <algorithm>

using namespace engine;

namespace {

// Indexed by the value of RewardType, so both must keep the same order: DailyToolbox is 2 and
// gives "daily_chest".
constexpr const char* kChestTypes[] = {"cup_chest", "tutorial_chest", "daily_chest", "free_chest"};
constexpr const char* kTimeoutKey = "doesntCollectTimeout";
constexpr float kTimeoutSeconds = 8;
constexpr float kCloserFadeSeconds = 1;
constexpr int kTutorialSlots = 3;
constexpr int kRatePopupZOrder = 100;

ActionPtr popAndFade()
{
    constexpr float kSwell = 1.2f;
    return act::sequence(act::scaleBy(0.1f, kSwell), act::scaleBy(0.2f, 1 / kSwell), act::fadeOut(0.1f));
}

} // namespace

const std::string& enumToString(DailyRewardPopup::RewardType type)
{
    static const EnumNames<DailyRewardPopup::RewardType> names{
        "RewardType", {"cup_reward", "tutorial", "daily_toolbox", "free_reward"}};
    return names.print(type);
}

bool DailyRewardPopup::init(RewardType type, const RewardStatus* status)
{
    Lumentrack::getInstance()->logEvent("chest_opened")->set("type", kChestTypes[static_cast<int>(type)]);
    kind = type;
    // An empty id makes resetRewardSource go by the kind instead.
    rewardId = status ? status->id() : kind == RewardType::FreeReward ? RewardManager::kFreeChest : "";
    constexpr const char* kLayout = "daily_reward.csb";
    if (!initStudio(kLayout))
        return false;
    fill(status);
    playTimeline(layout, kLayout, "show");
    playSound("reward-box-open");
    return true;
}

bool DailyRewardPopup::initStudio(const std::string& layoutFile)
{
    if (!initPopup(layoutFile, Dismissal::None))
        return false;
    fadeInCloser(kCloserFadeSeconds);
    onClick(layout, "closer", [this] { openNextOrOfferDone(); });
    onClick(layout, "doneButton", [this] { openAllAndClose(); });
    // Lets the player leave with slots unopened. Opening a slot cancels the timer, but once it has
    // fired, timedOut keeps the button shown.
    scheduleOnce(kTimeoutKey, kTimeoutSeconds, [this] {
        timedOut = true;
        updateDoneButton();
    });
    return true;
}

int DailyRewardPopup::getWaitingCount() const
{
    return static_cast<int>(std::ranges::count_if(choices, &RewardChoice::isWaiting));
}

void DailyRewardPopup::openReward(int index)
{
    const RewardChoice& choice = choices.at(index);
    // Keeps a slot from paying twice, and lets openAllAndClose call this for every index.
    if (!choice.isWaiting())
        return;
    playSound("reward-box-claim");
    unschedule(kTimeoutKey);
    // Must come before the box is disabled: the tutorial event counts this slot as still waiting,
    // so three slots log 0, 1 and 2.
    resetRewardSource();
    choice.closedBox->setEnabled(false);
    payOut(choice);
    PlayerInfo::instance->save();

    setShown(choice.closedBox, "claimed", true);
    choice.rewardNode->setVisible(true);
    choice.rewardNode->runAction(act::sequence(popAndFade(), act::hide()));
    updateDoneButton();
}

void DailyRewardPopup::resetRewardSource()
{
    // Runs for each slot opened, not once per chest.
    if (!rewardId.empty())
        RewardManager::getInstance()->resetReward(rewardId);
    else if (kind == RewardType::DailyToolbox)
        RewardManager::getInstance()->resetDailyToolbox();
    else if (kind == RewardType::Tutorial)
        Lumentrack::getInstance()->logEvent(
            Utils::makeString("tutorial_reward_%d_collected", kTutorialSlots - getWaitingCount()));
}

void DailyRewardPopup::payOut(const RewardChoice& choice)
{
    const auto event = Lumentrack::getInstance()->logEvent("reward");
    event->set("reward_source", enumToString(kind));
    const Vec2 source = choice.root->convertToWorldSpace(choice.root->getAnchorPointInPoints());
    // The same precedence as in the display: the item, then coins, then gems. A slot with 0 coins
    // and no item is therefore paid and logged as gems.
    if (choice.item) {
        event->set("type", "customization")
            .set("item_name", choice.item->id)
            .set("item_category", enumToString(choice.item->getType()));
        choice.item->unlock();
        choice.itemNode->runAction(popAndFade());
    } else if (choice.coins > 0) {
        event->set("type", "coins").set("amount", choice.coins);
        PlayerInfo::instance->addCoins(choice.coins, source);
    } else {
        event->set("type", "gems").set("amount", choice.gems);
        PlayerInfo::instance->addDiamonds(choice.gems, source);
    }
}

void DailyRewardPopup::openNextOrOfferDone()
{
    // Slots open from left to right in the order of choices. One still locked behind a video is
    // not waiting, so it does not hold back the Done button.
    const auto next = std::ranges::find_if(choices, &RewardChoice::isWaiting);
    if (next != choices.end())
        openReward(static_cast<int>(next - choices.begin()));
    else
        setShown(layout, "doneButton", true);
}

void DailyRewardPopup::openAllAndClose()
{
    for (int index = 0; index < std::ssize(choices); ++index)
        openReward(index);
    close();
}

void DailyRewardPopup::updateDoneButton()
{
    setShown(layout, "doneButton", timedOut || getWaitingCount() == 0);
    setShown(layout, "hint", getWaitingCount() > 0);
}

void DailyRewardPopup::updateVideoAdLocks()
{
    for (int index = 0; index < std::ssize(choices); ++index) {
        if (choices[index].unlocked)
            continue;
        // Slots still locked get a new offer while a video is available, and otherwise open for
        // free. The callback comes back here only after its own slot is unlocked, so the rounds
        // come to an end.
        if (index > 0 && AdManager::getInstance()->hasVideoAdsAvailable(VideoGroup::BonusReward))
            offerVideo(index, [this] { updateVideoAdLocks(); });
        else
            unlockSlot(index);
    }
    updateDoneButton();
}

void DailyRewardPopup::onExit()
{
    Popup::onExit();
    if (kind == RewardType::CupReward)
        askForRatingIfDue();
}

void DailyRewardPopup::askForRatingIfDue()
{
    GameStatus& career = *PlayerInfo::instance->getGameStatus();
    Scene* scene = getScene();
    // The scene is tested first because the count changes the career: without a scene to show the
    // prompt in, this chest must not use up a step.
    if (!scene || !countChestTowardsRating(career, GameData::getInstance()->askRatingAfterCupReward))
        return;
    Lumentrack::getInstance()
        ->logEvent("rate_dialog_open")
        ->set("source", "cup_reward")
        .set("num_times_asked", career.ratingsasked());
    scene->addChild(RatePopup::create(), kRatePopupZOrder);
}
