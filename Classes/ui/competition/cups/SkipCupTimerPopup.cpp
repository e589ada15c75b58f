/*
 * Sells the end of a super cup's wait for gems or a video. Each frame shows the remaining time and
 * a price worked out from it, and the popup closes itself when no time is left. All outcomes pass
 * through answer(), which reports to the creator once and removes the popup.
 */
#include "ui/competition/cups/SkipCupTimerPopup.h"

#include "content/Economy.h"
#include "core/utils/Saturate.h"
#include "platform/AdManager.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RewardManager.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/popups/NoVideosPopup.h"
#include "ui/menus/shop/NotEnoughGemsPopup.h"

using namespace engine;

namespace {

constexpr Vec2 kLoneButtonPlace{0.5f, 0.1f};

// The conversion takes whole seconds, so a time too large for an int is capped instead of
// overflowing.
int priceInGems(float seconds)
{
    return Economy::getInstance()->convertTimeToGems(saturateToInt(seconds));
}

} // namespace

bool SkipCupTimerPopup::init(const std::string& id, Callback callback)
{
    // Must be set before initStudio, which looks the cup up by it.
    cupId = id;
    onClosed = std::move(callback);
    return initStudio("SkipCupTimerPopup.csb");
}

bool SkipCupTimerPopup::initStudio(const std::string& file)
{
    const RaceEventDefinition* cup = RaceEventManager::getInstance()->getDefinition(cupId);
    if (!cup || !initPopup(file, Dismissal::NoBackKey)) {
        return false;
    }
    RewardManager* rewards = RewardManager::getInstance();
    // The timer ticks only when it is running; the popup is also offered for a cup that is still
    // waiting.
    if (rewards->getRewardState(cupId) == RewardState::TimerRunning) {
        loopTimeline(layout, file, "timerTicking");
    }
    setText(layout, "cupTitle", cup->getLocalizedName());
    setPicture(layout, "cupIcon", cup->eventIcon);
    fadeInCloser(kSlowFadeSeconds);

    onClick(layout, "popupOk", [this] { close(); });
    Node* gemButton = onClick(layout, "gemSkip", [this] { payWithGems(); });
    Node* videoButton = onClick(layout, "videoSkip", [this] { watchVideo(); });
    // Without a video on offer the gem button stands alone, so it moves to the middle of its
    // parent's width.
    if (!rewards->isVideoSkipCupsAvailable(cupId)) {
        videoButton->setVisible(false);
        gemButton->setNormalizedPosition(kLoneButtonPlace);
    }
    scheduleUpdate();
    return true;
}

void SkipCupTimerPopup::update(float)
{
    const float remaining = RewardManager::getInstance()->getRemainingTime(cupId);
    if (remaining <= 0) {
        return close();
    }
    const RewardState state = RewardManager::getInstance()->getRewardState(cupId);
    setText(layout, "remainingTime", formatTimer(remaining));
    setShown(layout, "timerDescription", state == RewardState::TimerRunning);
    setShown(layout, "waitingDescription", state == RewardState::Waiting);
    setText(layout, "gemPrice", std::to_string(priceInGems(remaining)));
}

void SkipCupTimerPopup::payWithGems()
{
    // Worked out anew at the tap, so the charge follows the time left now and not the price last
    // drawn.
    const int price = priceInGems(RewardManager::getInstance()->getRemainingTime(cupId));
    // A failed payment leaves this popup open. Only a wish to buy gems answers it, and the creator
    // then turns to the shop.
    if (!PlayerInfo::instance->useDiamonds(price)) {
        const auto onAnswer = [this](bool wantsGems) {
            if (wantsGems) {
                answer(SkipPopupClosedState::WantsGems);
            }
        };
        return addToSceneOf(this, NotEnoughGemsPopup::create(guarded(onAnswer)));
    }
    Lumentrack::getInstance()->logEvent("gems_used")->set("type", "cup_timer").set("amount", price);
    Lumentrack::getInstance()->logEvent("skip_cup_timer")->set("type", "gems").set("amount", price);
    playSound("gem-use");
    answer(SkipPopupClosedState::SkippedWithGems);
}

void SkipCupTimerPopup::watchVideo()
{
    Widget* button = findNode<Widget>(layout, "videoSkip");
    // Keeps a second tap from requesting another video while the first is pending. A failure
    // enables the button again.
    button->setEnabled(false);
    const auto onReward = [this](int) {
        // The wait may have run out during the video and the popup been answered already. Then no
        // skip is used up and none is logged.
        if (onClosed) {
            Lumentrack::getInstance()->logEvent("skip_cup_timer")->set("type", "video");
            RewardManager::getInstance()->consumeVideoSkipCup();
            answer(SkipPopupClosedState::SkippedWithVideo);
        }
    };
    const auto onFailure = [this, button] {
        addToSceneOf(this, NoVideosPopup::create(localized("SKIP TIMER")));
        button->setEnabled(true);
    };
    AdManager::getInstance()->playVideoAd(guarded(onReward), guarded(onFailure), VideoGroup::SkipCupTimer);
}

void SkipCupTimerPopup::answer(SkipPopupClosedState state)
{
    // Emptied before the call, so a callback that leads back here finds nothing left to run. The
    // removal comes last because it may destroy the popup.
    if (const Callback callback = std::exchange(onClosed, nullptr)) {
        callback(state);
    }
    removeFromParent();
}
