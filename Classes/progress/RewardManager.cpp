/*
 * Grants and times the player's rewards, keeping their whole state in the career record, so that
 * every timer is a stored time compared with the clock and nothing has to tick. refresh() drives
 * time forward: it opens cups whose timer has run out, starts the daily toolbox and fills up the
 * list of cup rewards. Results of races arrive through the handlers that the constructor
 * registers, and turn an open reward into a won one. Changes of a reward's state are announced
 * through a per-id event, whose handlers may themselves change the list, so pointers to rows don't
 * outlive a fire() safely. Rewards are drawn with their conditions once, when they are added.
 */
#include "progress/RewardManager.h"

#include "content/Economy.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/WorldManager.h"
#include "content/vehicles/VehicleManager.h"
#include "core/LocalizationManager.h"
#include "core/Utils.h"
#include "core/utils/Saturate.h"
#include "engine/Random.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "platform/AdManager.h"
#include "platform/NotificationManager.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"
#include "progress/RaceEventManager.h"
#include "progress/RaceInfoData.h"
#include "progress/Rows.h"

using namespace engine;

namespace {

constexpr int kSpecialCupCount = 3;
constexpr int kSecondsPerDay = 86400;
// Floor for the level's best distance in baseDistance(), so that a player without a real result
// still gets a target worth driving for.
constexpr float kShortestBaseDistance = 500;
const std::string kToolboxKey = "daily-toolbox";

// Looked up at each call and not cached, since the career can be replaced while the manager lives
// on.
RewardManagerStatus& saved()
{
    return *PlayerInfo::instance->getGameStatus()->mutable_rewardmanagerstatus();
}

const Economy& economy()
{
    return *Economy::getInstance();
}

void save()
{
    PlayerInfo::instance->save();
}

int fromNow(int seconds)
{
    return addSaturated(seconds, Utils::getTimeStampNow());
}

// The second itself counts as passed, and so does 0, the value of a time that was never set.
// Callers that need "never set" to mean something else test for 0 first.
bool hasPassed(int timeStamp)
{
    return Utils::getTimeStampNow() >= timeStamp;
}

RewardState stateOf(const RewardStatus& reward)
{
    return static_cast<RewardState>(reward.state());
}

// Without a type, rewards of both types are counted.
int countRewards(RewardState state, std::optional<RewardType> type = {})
{
    return static_cast<int>(std::ranges::count_if(saved().rewards(), [=](const RewardStatus& reward) {
        return stateOf(reward) == state && (!type || reward.type() == static_cast<int>(*type));
    }));
}

// The vehicle that the reward must be won with, or the empty text.
std::string chooseVehicle(const DailyRewardDefinition& odds, Utils::Random& random)
{
    if (!random(odds.dailyRewardVehicleChance))
        return {};
    const VehicleManager& vehicles = *VehicleManager::getInstance();
    // The locked vehicle isn't drawn at random: it is the first in definition order that the
    // player doesn't own but may play. The loop ends at the null definition past the last index.
    if (random(odds.dailyRewardLockedVehicleChance)) {
        for (unsigned i = 0; const VehicleDefinition* vehicle = vehicles.getDefinition(i); ++i) {
            if (!PlayerInfo::instance->isOwnedVehicle(vehicle->id) && vehicles.canPlayVehicle(i))
                return vehicle->id;
        }
        // With no such vehicle the reward is left open to any vehicle; it doesn't fall back to an
        // owned one.
        return {};
    }
    const auto& owned = PlayerInfo::instance->getGameStatus()->vehiclestatus();
    return owned.empty() ? "" : owned[random(0, owned.size() - 1)].vehicleid();
}

// The distance from which a target is derived. The player's own record in the world is used just
// for rewards without a required vehicle, and then without the floor: a record of 300 gives 300.
// Otherwise the best distance on the world's first level counts, but at least 500, so 300 there
// gives 500. An unknown world gives 500 too.
float baseDistance(const RewardStatus& reward)
{
    if (const float record = PlayerInfo::instance->getDistanceHighscore(reward.id(), "");
        reward.vehicleid().empty() && record >= 1)
        return record;
    const WorldDefinition* world = WorldManager::getInstance()->getDefinition(reward.id());
    const LevelDefinition* level = world ? world->getLevel(0) : nullptr;
    return std::max(level ? PersonalBest::bestDistance(level->id) : 0, kShortestBaseDistance);
}

// Needs the reward's id and type to be set. If the economy has no odds for the player's rank,
// neither a vehicle nor a target is set.
void drawConditions(RewardStatus& reward)
{
    const DailyRewardDefinition* odds = economy().getDailyRewardForRank(PlayerInfo::instance->getWcRank());
    if (!odds)
        return;
    Utils::Random random;
    // The vehicle has to be stored before the target is worked out, because baseDistance() reads
    // it.
    if (const std::string vehicleId = chooseVehicle(*odds, random); !vehicleId.empty())
        reward.set_vehicleid(vehicleId);
    const std::vector<float>& range = odds->dailyRewardDistanceRangeFromHighScore;
    // The target is the base distance times a random factor from the range. With a base of 1000
    // and a range of 0.8 to 1.2 it lies between 800 and 1200. A range with fewer than two entries
    // leaves the base as it is.
    if (reward.type() == static_cast<int>(RewardType::Distance))
        reward.set_target(saturateToInt(baseDistance(reward) * (range.size() >= 2 ? random(range[0], range[1]) : 1)));
}

} // namespace

// Created at the first call, which must come after PlayerInfo::instance is set, as the constructor
// uses it. Races that end before that call are not noticed.
RewardManager* RewardManager::getInstance()
{
    static RewardManager instance;
    return &instance;
}

RewardManager::RewardManager()
{
    startTimers();
    PlayerInfo::instance->onCareerReplaced.addHandler([this] { startTimers(); });
    RaceEventManager& cups = *RaceEventManager::getInstance();
    cups.onSpecialCupFinished.addHandler([this](const auto& cup) { specialCupFinished(cup); });
    // The position and the did-not-finish flag are dropped: a distance run counts by its length,
    // however it ended.
    cups.onRaceFinished.addHandler([this](const auto& race, const auto& run, int, bool) { raceFinished(*race, *run); });
}

// Sets the first waiting times of a new career, where 0 means not set yet. Times that are already
// there are kept, so it can run again whenever the career is replaced.
void RewardManager::startTimers()
{
    if (saved().nextvideoadtimestamp() == 0)
        saved().set_nextvideoadtimestamp(fromNow(economy().firstExtraMissionRewardTime));
    if (saved().nextfreechesttimestamp() == 0)
        saved().set_nextfreechesttimestamp(fromNow(economy().firstFreeRewardChestTime));
    refreshVideoSkips();
}

// Runs the handlers at once. An id that nobody listens to merely gets an empty event in the map.
void RewardManager::fire(const std::string& id, RewardState state)
{
    events[id](state);
}

// The reward if the current race could win it, else null: it must be of this type, be open, and
// either name no vehicle or name the one now selected.
RewardStatus* RewardManager::getWinnableReward(const std::string& id, RewardType type) const
{
    RewardStatus* reward = getReward(id);
    if (!reward || reward->type() != static_cast<int>(type) || stateOf(*reward) != RewardState::Open)
        return nullptr;
    const VehicleDefinition* driven = PlayerInfo::instance->getSelectedVehicle();
    return reward->vehicleid().empty() || (driven && driven->id == reward->vehicleid()) ? reward : nullptr;
}

void RewardManager::specialCupFinished(const std::shared_ptr<RaceEventStatus>& cup)
{
    RewardStatus* reward = getWinnableReward(cup->eventid(), RewardType::SpecialCup);
    // A tie on points for first place wins as well, since equal points share a position.
    if (reward && RaceEventManager::getPosition(cup, PlayerInfo::instance->getPlayerId()) == 1)
        setRewardState(reward, RewardState::Won);
}

void RewardManager::raceFinished(const RaceInfoData& race, const Replay& run)
{
    if (race.getGameMode() != GameMode::Distance || !race.getWorldDefinition())
        return;
    RewardStatus* reward = getWinnableReward(race.getWorldDefinition()->id, RewardType::Distance);
    if (reward && run.distance() >= reward->target())
        setRewardState(reward, RewardState::Won);
}

// The pointer leads into the career's own list, so writing through it changes the career even
// though this method is const. Null if there is no such reward.
RewardStatus* RewardManager::getReward(const std::string& id) const
{
    return findRow(saved().rewards(), &RewardStatus::id, id);
}

std::vector<RewardStatus*> RewardManager::getSpecialCupRewards() const
{
    return {saved().mutable_rewards()->pointer_begin(), saved().mutable_rewards()->pointer_end()};
}

// A negative index turns into a huge unsigned value and fails the bounds check like one that is
// too large.
const SpecialCupRewardDefinition* RewardManager::getRewardKind(const RewardStatus& reward)
{
    const auto index = static_cast<std::size_t>(reward.specialcuprewardtypeindex());
    return index < economy().specialCupRewards.size() ? economy().specialCupRewards[index] : nullptr;
}

// The free chest has no row in the list; its state follows from its time stamp alone, and is Won
// once that time is reached. An id without a row counts as Removed.
RewardState RewardManager::getRewardState(const std::string& id) const
{
    if (id == kFreeChest) {
        const int opens = saved().nextfreechesttimestamp();
        return opens != 0 && hasPassed(opens) ? RewardState::Won : RewardState::TimerRunning;
    }
    const RewardStatus* reward = getReward(id);
    return reward ? stateOf(*reward) : RewardState::Removed;
}

// Seconds, never negative. A waiting reward reports its full duration, because its timer has not
// been started; an open, won or missing one reports 0.
float RewardManager::getRemainingTime(const std::string& id) const
{
    const auto until = [](int timeStamp) {
        return static_cast<float>(std::max(timeStamp - Utils::getTimeStampNow(), 0L));
    };
    if (id == kFreeChest)
        return until(saved().nextfreechesttimestamp());
    const RewardState state = getRewardState(id);
    // Both states below come from an existing row, so getReward() can't be null there.
    if (state == RewardState::TimerRunning)
        return until(getReward(id)->starttimestamp());
    return state == RewardState::Waiting ? getReward(id)->duration() : 0;
}

// An id has at most one reward: if there is one already, it is returned unchanged and the other
// arguments are ignored. Won and Removed are refused with null, as a reward can't start out in
// them.
RewardStatus* RewardManager::addReward(const std::string& id, RewardType type, RewardState state,
                                       int specialCupRewardTypeIndex)
{
    if (RewardStatus* existing = getReward(id))
        return existing;
    if (state != RewardState::Waiting && state != RewardState::TimerRunning && state != RewardState::Open) {
        log("Error: invalid state %d for new reward '%s'", static_cast<int>(state), id.c_str());
        save();
        return nullptr;
    }
    RewardStatus* reward = saved().add_rewards();
    reward->set_id(id);
    reward->set_state(static_cast<int>(state));
    reward->set_type(static_cast<int>(type));
    reward->set_specialcuprewardtypeindex(specialCupRewardTypeIndex);
    const SpecialCupRewardDefinition* kind = getRewardKind(*reward);
    reward->set_duration(kind ? kind->timer : 0);
    // Has to follow the id and type, which it reads, and precede the event, so that handlers see
    // the final vehicle and target.
    drawConditions(*reward);
    fire(id, state);
    save();
    // Looked up again, because a handler may have removed the reward or changed the list. It is
    // null if the reward is gone.
    return getReward(id);
}

void RewardManager::setRewardState(RewardStatus* reward, RewardState state, int)
{
    // A copy, since a handler may delete the reward that holds the id.
    const std::string id = reward->id();
    if (state == RewardState::Removed) {
        resetReward(id);
        return;
    }
    // Leaving the timer early, for instance when it is skipped, must also withdraw the
    // notification that startCupTimer() scheduled for its end.
    if (stateOf(*reward) == RewardState::TimerRunning && state != RewardState::TimerRunning)
        NotificationManager::getInstance()->cancelNotification(id);
    reward->set_state(static_cast<int>(state));
    fire(id, state);
    save();
}

void RewardManager::resetReward(const std::string& id)
{
    // The argument may be the id inside the reward that is about to go.
    const std::string rewardId = id; // NOLINT(performance-unnecessary-copy-initialization)
    if (rewardId == kFreeChest) {
        log("Reset free chest");
        fire(rewardId, RewardState::TimerRunning);
        saved().set_nextfreechesttimestamp(fromNow(economy().freeRewardChestTime));
        save();
    } else if (eraseRow(*saved().mutable_rewards(), &RewardStatus::id, rewardId)) {
        // The row is already erased here, so a handler that asks for the reward's state gets
        // Removed.
        fire(rewardId, RewardState::Removed);
        saved().set_nextrewardtimestamp(fromNow(0));
        save();
    }
}

// False if there is no such reward or any timer is running, this one's included.
bool RewardManager::startCupTimer(const std::string& id)
{
    RewardStatus* reward = getReward(id);
    if (!reward || countRewards(RewardState::TimerRunning) > 0)
        return false;
    const int end = fromNow(reward->duration());
    reward->set_state(static_cast<int>(RewardState::TimerRunning));
    // Despite its name, the field holds the end of the timer. Started at 1000 with a duration of
    // 600 it is 1600, the time from which refreshRewards() opens the cup.
    reward->set_starttimestamp(end);
    fire(id, RewardState::TimerRunning);
    NotificationManager::getInstance()->scheduleNotification(id, end, localized("Super Cup unlocked! Time to race!"));
    return true;
}

bool RewardManager::canStartSpecialCupTimer() const
{
    return countRewards(RewardState::Waiting) > 0 && countRewards(RewardState::TimerRunning) == 0;
}

int RewardManager::getOpenSpecialCups() const
{
    return countRewards(RewardState::Open);
}

std::vector<std::string> RewardManager::getCupsWithoutReward() const
{
    std::vector<std::string> cups = RaceEventManager::getInstance()->getUnlockedEvents();
    std::erase_if(cups, [this](const std::string& id) { return getReward(id); });
    return cups;
}

// Picks a random unlocked cup that has no reward, other than the excluded one. An empty argument
// excludes none, and the result is empty if no cup is left.
std::string RewardManager::replaceSpecialCupReward(const std::string& excludeId)
{
    std::vector<std::string> candidates = getCupsWithoutReward();
    std::erase(candidates, excludeId);
    if (candidates.empty() && excludeId.empty())
        return {};
    // The excluded cup is better than none when it is the sole choice.
    if (candidates.empty())
        candidates.push_back(excludeId);
    std::string pick = candidates[sharedRandom()() % candidates.size()];

    const std::vector<int>& shuffle = economy().specialCupShuffle;
    // Steps through the shuffle list and starts over at its end: with three entries, 1 is followed
    // by 2 and 2 by 0. An index beyond a list that has since become shorter also goes back to 0.
    const std::size_t next = static_cast<std::size_t>(saved().currentspecialcuprewardindex()) + 1;
    const std::size_t index = next < shuffle.size() ? next : 0;
    saved().set_currentspecialcuprewardindex(static_cast<int>(index));
    addReward(pick, RewardType::SpecialCup, RewardState::Waiting, shuffle.empty() ? 0 : shuffle[index]);
    return pick;
}

// Drops rewards whose cup no longer exists, then fills the list up to three. A list that still has
// rewards gets waiting ones, while an empty one, as in a new career, gets open ones that can be
// raced for at once.
void RewardManager::setupSpecialCupRewards()
{
    auto& rewards = *saved().mutable_rewards();
    // Backwards, so that deleting a row doesn't shift those still to be checked.
    for (int i = rewards.size() - 1; i >= 0; --i) {
        if (RaceEventManager::getInstance()->getDefinition(rewards[i].id()))
            continue;
        log("WARNING! Reward cup with id %s not found. Deleting.", rewards[i].id().c_str());
        rewards.DeleteSubrange(i, 1);
    }
    if (!rewards.empty()) {
        // Each pass adds one reward; an empty result means that the unlocked cups have run out,
        // and ends the loop with fewer than three.
        while (rewards.size() < kSpecialCupCount && !replaceSpecialCupReward("").empty()) {
        }
        return;
    }
    for (const std::string& id : getCupsWithoutReward()) {
        if (rewards.size() < kSpecialCupCount)
            addReward(id, RewardType::SpecialCup, RewardState::Open, 0);
    }
}

bool RewardManager::isVideoRewardAvailable() const
{
    return AdManager::getInstance()->hasVideoAdsAvailable(VideoGroup::BonusReward) &&
           hasPassed(saved().nextvideoadtimestamp());
}

// The next video is put off and saved before the amount is returned.
int RewardManager::consumeVideoReward()
{
    saved().set_nextvideoadtimestamp(fromNow(economy().extraMissionRewardTime));
    save();
    return Economy::getInstance()->getVideoRewardForRank(PlayerInfo::instance->getWcRank());
}

// Does nothing until the stored time is reached. The count is then set, not added to, so skips
// left over from the day before are lost.
void RewardManager::refreshVideoSkips()
{
    if (!hasPassed(saved().nextvideoskipstimestamp()))
        return;
    saved().set_nextvideoskipstimestamp(addSaturated(kSecondsPerDay, Utils::getDayTimeStamp()));
    saved().set_videoskipspecialcupsremaining(economy().videoSkipSpecialCupsPerDay);
    save();
}

bool RewardManager::isVideoSkipCupsAvailable(const std::string& id)
{
    const RewardStatus* reward = getReward(id);
    const SpecialCupRewardDefinition* kind = reward ? getRewardKind(*reward) : nullptr;
    if (!kind || !kind->skippable || !AdManager::getInstance()->hasVideoAdsAvailable(VideoGroup::SkipCupTimer))
        return false;
    // Renews the day's skips first, or a count of 0 from yesterday would still refuse the first
    // skip of today.
    refreshVideoSkips();
    return saved().videoskipspecialcupsremaining() >= 1;
}

bool RewardManager::consumeVideoSkipCup()
{
    const int remaining = saved().videoskipspecialcupsremaining();
    if (remaining < 1)
        return false;
    saved().set_videoskipspecialcupsremaining(remaining - 1);
    save();
    return true;
}

DailyToolboxStatus* RewardManager::getDailyToolbox() const
{
    return saved().mutable_dailytoolbox();
}

ToolboxState RewardManager::getDailyToolboxState() const
{
    return static_cast<ToolboxState>(getDailyToolbox()->state());
}

// With three wins required, the third token completes the toolbox. This doesn't save.
void RewardManager::dailyToolboxTokenCollected()
{
    DailyToolboxStatus& toolbox = *getDailyToolbox();
    toolbox.set_progress(addSaturated(toolbox.progress(), 1));
    if (toolbox.progress() >= economy().dailyToolboxWinsRequired)
        toolbox.set_state(static_cast<int>(ToolboxState::Complete));
}

// The start time was already moved ahead when the toolbox began collecting, so it isn't touched
// here. If it is still to come, a notification is scheduled for it; if it has passed, the next
// refreshRewards() starts the toolbox.
void RewardManager::resetDailyToolbox()
{
    NotificationManager& notifications = *NotificationManager::getInstance();
    notifications.cancelNotification(kToolboxKey);
    DailyToolboxStatus& toolbox = *getDailyToolbox();
    toolbox.set_state(static_cast<int>(ToolboxState::Waiting));
    toolbox.set_progress(0);
    if (!hasPassed(toolbox.starttimestamp()))
        notifications.scheduleNotification(kToolboxKey, toolbox.starttimestamp(),
                                           localized("Daily mission available!"));
}

// The rewards go first, so that the badges include cups that have just opened.
void RewardManager::refresh()
{
    refreshRewards();
    refreshBadges();
}

void RewardManager::refreshRewards()
{
    const long now = Utils::getTimeStampNow();
    if (getDailyToolboxState() == ToolboxState::Waiting && getDailyToolbox()->starttimestamp() < now) {
        getDailyToolbox()->set_state(static_cast<int>(ToolboxState::Collecting));
        // From here on the field holds the start of the next toolbox, counted from the day's time
        // stamp and not from now, so that a late start doesn't push back the following one.
        getDailyToolbox()->set_starttimestamp(addSaturated(economy().dailyToolboxTime, Utils::getDayTimeStamp()));
    }
    fire(kFreeChest, now < saved().nextfreechesttimestamp() ? RewardState::TimerRunning : RewardState::Won);
    setupSpecialCupRewards();

    // By index, since a handler may change the list.
    for (int i = 0; i < saved().rewards_size(); ++i) {
        RewardStatus& reward = *saved().mutable_rewards(i);
        if (stateOf(reward) == RewardState::TimerRunning && reward.starttimestamp() <= now) {
            reward.set_state(static_cast<int>(RewardState::Open));
            fire(reward.id(), RewardState::Open);
        }
    }
    if (saved().rewards_size() < economy().dailyRewardLimit)
        log("refreshRewards: Shouldn't be here!");
}

void RewardManager::refreshBadges()
{
    NotificationManager& notifications = *NotificationManager::getInstance();
    notifications.setBadgeCount("wc-rewards", countRewards(RewardState::Open, RewardType::SpecialCup));
    notifications.setBadgeCount("distance-rewards", countRewards(RewardState::Open, RewardType::Distance));
    notifications.setBadgeCount(kToolboxKey, getDailyToolboxState() == ToolboxState::Collecting ? 1 : 0);
}

// The time at which resetReward() last removed a reward from the list; resetting the free chest
// leaves it alone.
int RewardManager::getNextRewardTimestamp() const
{
    return saved().nextrewardtimestamp();
}
