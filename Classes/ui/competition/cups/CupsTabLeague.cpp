/*
 * Runs the league summary at the top of the cups page, with its progress ring, icon, title and
 * sounds. A finished cup starts a RankAnimation from the old rank to the new one, and a timer
 * advances it and redraws the ring. When it reaches a league threshold, a promotion or relegation
 * effect plays, and the effect's callback reports back through finishLeagueChange().
 * endRankAnimation() is the common way out, for a finished run as well as for a page left early,
 * and puts the state back to idle.
 */
#include "ui/competition/cups/CupsTab.h"

#include "content/GameData.h"
#include "core/Utils.h"
#include "core/audio/AudioManager.h"
#include "core/utils/Saturate.h"
#include "core/widgets/GridPageDelegate.h"
#include "engine/actions/Actions.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/Lumentrack.h"
#include "progress/PlayerInfo.h"
#include "ui/competition/CompetitionParts.h"
#include "ui/competition/cups/RaceEventDelegate.h"
#include "ui/competition/leagues/LeagueOverviewPopup.h"
#include "ui/menus/MenuParts.h"
#include "ui/menus/rewards/DailyToolbox.h"
#include "ui/menus/rewards/FreeToolbox.h"

#include <algorithm>

using namespace engine;

namespace {

const std::string kSummaryLayout = "LeagueSummaryItem.csb";
const std::string kProgressTimer = "progress";
constexpr float kProgressTickSeconds = 0.05f;
constexpr float kSwellSeconds = 0.3f;
constexpr float kSwollenScale = 1.2f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.1f;
constexpr int kPulses = 3;
constexpr float kRippleDelayAfterLeagueUp = 1;
constexpr float kRippleSecondsPerRow = 0.1f;
constexpr float kSparksLagDegrees = 5;
constexpr float kBlockerGlobalZ = 100;

const LeagueDefinition* leagueOf(float rank)
{
    return GameData::getInstance()->getLeagueByRank(saturateToInt(rank));
}

int leagueIndexOf(float rank)
{
    return GameData::getInstance()->getLeagueIndex(leagueOf(rank));
}

void showLeagueTitle(Node* summary, float rank)
{
    const LeagueDefinition* league = leagueOf(rank);
    setText(summary, "leagueTitle", league ? league->getLocalizedTitle() : "");
}

// Also undoes what an earlier promotion left on display, so that the next animation starts from
// the old icon alone.
void showLeague(Node* summary, float rank)
{
    showLeagueTitle(summary, rank);
    setPicture(summary, "oldLeagueIcon", leagueIcon(rank))->setVisible(true);
    setShown(summary, "newLeagueIcon", false);
    setShown(summary, "particlePivot", false);
}

void unlockLeagueAchievement(int leagueIndex)
{
    PlayerInfo::instance->unlockAchievement(leagueAchievement(leagueIndex));
}

} // namespace

void CupsTab::refreshLeagueSummary(const std::shared_ptr<RaceEventStatus>& status)
{
    // Made on the first call, which init() makes before it adds the cups.
    if (!summaryItem) {
        createLeagueSummary();
    }
    if (!status) {
        return showLeagueAtRest();
    }
    animateWCProgress(status);
    if (const auto wins = std::ranges::count(status->finishpositions(), 1)) {
        log("Races won in the cup: %d", static_cast<int>(wins));
    }
}

void CupsTab::createLeagueSummary()
{
    summaryItem = createLayoutWidget(kSummaryLayout);
    grid->addFullRowItem(summaryItem);
    onClick(summaryItem, "leagueButton", [this] {
        Lumentrack::getInstance()->logEvent("open_league_overview");
        addToSceneOf(this, LeagueOverviewPopup::create());
    });
    FreeToolbox::create(findNode(summaryItem, "freeToolbox"));
    dailyToolbox = DailyToolbox::create(findNode(summaryItem, "dailyToolbox"));
    ringMaterial = Material::create(progressShader);
    findNode<Sprite>(summaryItem, "progressBar")->setMaterial(ringMaterial);
}

void CupsTab::showLeagueAtRest()
{
    // A fresh RankAnimation is idle, which makes refreshProgressBar() read the player's real rank.
    rank = RankAnimation();
    showLeague(summaryItem, PlayerInfo::instance->getWcRank());
    refreshProgressBar(0);
}

void CupsTab::refreshProgressBar(float)
{
    const bool atRest = rank.getState() == RankAnimation::State::Idle;
    const float filled = rankToAngle(atRest ? PlayerInfo::instance->getWcRank() : rank.getDisplayedRank());
    // The ring's value is a share of a full turn. At 0.25 the sparks stand at 360 * 0.25 - 5 = 85
    // degrees, just behind the end of the bar.
    findNode(summaryItem, "particlePivot")->setRotation(360 * filled - kSparksLagDegrees);
    if (ringMaterial && progressUniform >= 0) {
        ringMaterial->setUniform("u_progress", filled);
    }
}

void CupsTab::animateWCProgress(const std::shared_ptr<RaceEventStatus>& status)
{
    const float newRank = PlayerInfo::instance->getWcRank();
    // The old rank is the one recorded for the cup's first participant. Without participants both
    // ranks are equal and there is no change to show.
    const float oldRank = status->participants().empty() ? newRank : status->participants(0).wcrank();
    // A player who was already in the top league has no next threshold to fill the ring towards,
    // so nothing is animated.
    if (!GameData::getInstance()->getNextLeague(saturateToInt(oldRank))) {
        return showLeagueAtRest();
    }
    rank = RankAnimation(oldRank, newRank);
    // Kept for endRankAnimation(), which counts the leagues gained from here.
    startingLeagueIndex = leagueIndexOf(oldRank);
    // Stops a scaling left from an earlier run, which would work against the new one.
    summaryItem->stopAllActions();
    summaryItem->runAction(act::scaleTo(kSwellSeconds, kSwollenScale, ease::bounceOut));
    showLeague(summaryItem, oldRank);
    // Touches are blocked only when a league change will play; endRankAnimation() lifts the block.
    blockTouches(rank.changesLeague());
    refreshProgressBar(0);
    if (rank.isRising()) {
        startRankUp();
    } else {
        startRankDown();
    }
    schedule(kProgressTimer, {kProgressTickSeconds}, [this](float dt) { advanceRank(dt); });
}

void CupsTab::startRankUp()
{
    playSound("rank-up-animation-start");
    progressSoundId = AudioManager::getInstance()->playEffect("rank-progress-up", true);
    // The sound ends with the bar's timeline. endRankAnimation() may stop it again, which does
    // nothing the second time.
    playTimeline(summaryItem, kSummaryLayout, "barMovement", [this] { stopProgressSound(); });
    setShown(summaryItem, "particlePivot", true);
}

void CupsTab::startRankDown()
{
    playSound("rank-down-animation-start");
    progressSoundId = AudioManager::getInstance()->playEffect("rank-progress-down", true);
}

void CupsTab::advanceRank(float dt)
{
    const RankAnimation::Event event = rank.advance(dt, PlayerInfo::instance->getWcRank());
    if (event == RankAnimation::Event::Finished) {
        // Skips the redraw below, because the way out has already drawn the ring at rest.
        return endRankAnimation();
    }
    if (event == RankAnimation::Event::ReachedThreshold) {
        rank.isRising() ? playLeagueUp() : playLeagueDown();
    }
    refreshProgressBar(0);
}

void CupsTab::playLeagueUp()
{
    setShown(summaryItem, "particlePivot", false);
    setPicture(summaryItem, "oldLeagueIcon", leagueIcon(rank.getDisplayedRank()));
    playSound("league-up");
    // Starts on a timer of its own, a second after the promotion begins, and does not wait for the
    // timeline to end.
    rippleRows(kRippleDelayAfterLeagueUp);
    playTimeline(summaryItem, kSummaryLayout, "leagueUp", [this] {
        if (finishLeagueChange()) {
            unlockLeagueAchievement(startingLeagueIndex + 1);
        }
    });
}

void CupsTab::playLeagueDown()
{
    stopProgressSound();
    playSound("league-down");
    // Scaling by 1.1 and then by 1 / 1.1 returns the icon to its size, so pulses do not add up.
    // Three of them take 3 * 0.4 = 1.2 seconds before the new league is shown.
    ActionPtr pulse =
        act::sequence(act::scaleBy(kPulseSeconds, kPulseScale), act::scaleBy(kPulseSeconds, 1 / kPulseScale));
    const auto showNewLeague = [this] {
        if (finishLeagueChange()) {
            showLeague(summaryItem, rank.getDisplayedRank());
            rippleRows(0);
        }
    };
    findNode(summaryItem, "oldLeagueIcon")
        ->runAction(act::sequence(act::repeat(std::move(pulse), kPulses), act::call(showNewLeague)));
}

// False when the page was left in between, which ended the animation.
bool CupsTab::finishLeagueChange()
{
    // The pulse runs on the icon and the promotion in a timeline, so either callback can arrive
    // after the animation was ended; the state tells.
    if (rank.getState() != RankAnimation::State::ChangingLeague) {
        return false;
    }
    showLeagueTitle(summaryItem, rank.getDisplayedRank());
    rank.finishLeagueChange();
    return true;
}

void CupsTab::rippleRows(float firstDelay)
{
    for (int i = 0; i < std::ssize(rows); ++i) {
        // Each row has its own timer name, so that none replaces another. After a promotion, row 3
        // starts at 1 + 0.1 * 3 = 1.3 seconds.
        scheduleOnce(Utils::makeShortString("animate%d", i), firstDelay + kRippleSecondsPerRow * i,
                     [row = rows[i]] { row->animateLeagueChange(); });
    }
}

// One cup may cross more leagues than the one whose change was played.
void CupsTab::endRankAnimation()
{
    unschedule(kProgressTimer);
    stopProgressSound();
    blockTouches(false);
    summaryItem->runAction(act::scaleTo(kSwellSeconds, 1, ease::bounceOut));
    // Going from league index 2 to 5 unlocks 3, 4 and 5, including the one that playLeagueUp() may
    // have unlocked already. After a fall the loop does not run.
    for (int gained = startingLeagueIndex + 1; gained <= leagueIndexOf(PlayerInfo::instance->getWcRank()); ++gained) {
        unlockLeagueAchievement(gained);
    }
    // Last, because it resets the rank to idle, and late callbacks then change nothing.
    showLeagueAtRest();
}

void CupsTab::blockTouches(bool blocked)
{
    // A scene without the blocker is accepted. The high global order lifts it above the rest of
    // the page.
    if (Node* blocker = Utils::findAndSetVisible(getScene(), "fullScreenTouchBlocker", blocked)) {
        blocker->setGlobalZOrder(kBlockerGlobalZ);
    }
}

void CupsTab::stopProgressSound()
{
    // The id is cleared as it is read, so a repeated call cannot stop a later sound that was given
    // the same id.
    if (const std::optional<unsigned> id = std::exchange(progressSoundId, std::nullopt)) {
        AudioManager::getInstance()->stopEffect(*id);
    }
}
