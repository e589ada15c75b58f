/*
 * Runs the daily mission's badge in two phases, a countdown and a count of wins, and asks
 * RewardManager for the state afresh rather than keeping a copy. shownProgress is the count on
 * screen, and animateProgressIfAny lets it catch up with the manager's count one token at a time,
 * then updates the inviting animation. The countdown runs through update, which hands over to the
 * count once the time is up or the state is no longer Waiting.
 */
#include "ui/menus/rewards/DailyToolbox.h"

#include "content/Economy.h"
#include "core/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/RewardManager.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "reward_badge_daily_toolbox.csb";
// Has to be shorter than the addToken timeline: the end of that compares the counts again, and a
// token that had not landed by then would be played once more.
constexpr float kTokenLandingSeconds = 0.7f;

ToolboxState state()
{
    return RewardManager::getInstance()->getDailyToolboxState();
}

const DailyToolboxStatus& toolbox()
{
    return *RewardManager::getInstance()->getDailyToolbox();
}

} // namespace

bool DailyToolbox::init(Node* hostNode)
{
    return initBadge(hostNode, {DailyRewardPopup::RewardType::DailyToolbox, kLayout, "collectibleReward"});
}

bool DailyToolbox::isChestReady() const
{
    return state() == ToolboxState::Complete;
}

void DailyToolbox::onEnter()
{
    ToolboxBadge::onEnter();
    if (state() != ToolboxState::Collecting && state() != ToolboxState::Complete) {
        showTimer();
        shownProgress = 0;
        return;
    }
    // Wins are shown at once on the first entry and animated on later ones: with 2 shown and 4
    // collected, two tokens land in turn.
    if (shownProgress < 0)
        setProgress(toolbox().progress());
    animateProgressIfAny();
}

void DailyToolbox::onChestClosed()
{
    if (state() == ToolboxState::Collecting)
        setProgress(toolbox().progress());
    else
        showTimer();
}

void DailyToolbox::showPhase(bool collecting, const std::string& icon, const std::string& description)
{
    setShown(host, "timer", !collecting);
    setShown(host, "inProgress", collecting);
    setPicture(host, "icon", icon);
    setText(host, "description", localized(description));
}

void DailyToolbox::showTimer()
{
    showPhase(false, "ui/panelkit/elements/dailymission_disabled.png", "\nTIME TO NEXT MISSION");
    timerText->setText("");
    scheduleUpdate();
}

void DailyToolbox::setProgress(int wins)
{
    showPhase(true, "ui/panelkit/elements/dailymission.png", "COLLECT TROPHIES FOR A BONUS REWARD!");
    shownProgress = wins;
    char text[16];
    // A translation must keep both numbers, in this order, and fit 15 characters, as snprintf cuts
    // off the rest.
    std::snprintf(text, sizeof text, localized("%d/%d wins").c_str(), wins,
                  Economy::getInstance()->dailyToolboxWinsRequired);
    setText(host, "progressText", text);
}

void DailyToolbox::update(float)
{
    if (state() == ToolboxState::Waiting) {
        const long remaining = toolbox().starttimestamp() - Utils::getTimeStampNow();
        if (remaining > 0)
            return showRemainingTime(static_cast<float>(remaining));
        // Updates stay scheduled here, so the next frame reads the state again and stops them once
        // it is no longer Waiting.
        RewardManager::getInstance()->refresh();
    } else {
        unscheduleUpdate();
    }
    setProgress(toolbox().progress());
}

void DailyToolbox::animateProgressIfAny()
{
    if (toolbox().progress() > shownProgress)
        addVictoryAnimated([this] { animateProgressIfAny(); });
    else
        refreshAnimationState(isChestReady());
}

void DailyToolbox::addVictoryAnimated(std::function<void()> onDone)
{
    playSound("daily-toolbox-progress");
    playTimeline(host, kLayout, "addToken", std::move(onDone));
    // Keyed, so that coming back in the middle of a token does not count it twice.
    scheduleOnce("tokenLands", kTokenLandingSeconds, [this] { setProgress(shownProgress + 1); });
}
