// Recording, and the personal bests.

#include "race/ReplayManager.h"

#include "content/levels/LevelManager.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"
#include "vehicles/PlayerCar.h"

namespace {

std::shared_ptr<Replay> findReplay(const std::map<std::string, std::shared_ptr<Replay>>& replays,
                                   const std::string& key)
{
    const auto found = replays.find(key);
    return found == replays.end() ? nullptr : found->second;
}

void signWithProfile(Replay& replay)
{
    replay.set_playername(PlayerInfo::instance->getPlayerName());
    replay.set_flag(PlayerInfo::instance->getPlayerFlag());
}

} // namespace

ReplayManager* ReplayManager::getInstance()
{
    // Never destroyed: the career's last race may still cancel an upload while the program ends.
    static auto* manager = new ReplayManager;
    return manager;
}

ReplayManager::ReplayManager()
{
    loadLocalReplays();
    // The handler covers later connections and the direct call the present moment, so the inbox
    // does not wait for the next connection. GameServer::instance must exist before the first
    // getInstance.
    GameServer::instance->onConnected.addHandler([this] { handleInbox(); });
    handleInbox();
}

std::shared_ptr<Replay> ReplayManager::initRecording(const std::string& vehicleId, const std::string& levelId,
                                                     float interval)
{
    PlayerInfo& player = *PlayerInfo::instance;
    auto replay = std::make_shared<Replay>();
    replay->set_playerid(player.getPlayerId());
    signWithProfile(*replay);
    replay->set_vehicle(vehicleId);
    replay->set_levelid(levelId);
    replay->set_available(true);
    for (const auto& [slot, item] : player.getCarCustomization()) {
        VehicleCustomization& customization = *replay->add_customizations();
        customization.set_id(slot);
        customization.set_value(item);
    }
    *replay->mutable_driver() = *player.getDriverCustomization();

    // Interval and last time belong to the manager, not to the replay, so only one recording can
    // run at a time. Starting at minus the interval lets the step at time 0 take a frame: with
    // 0.5, the gap is 0.5 and not below it.
    recordInterval = interval;
    lastRecordTime = -interval;
    return replay;
}

void ReplayManager::step(const std::shared_ptr<Replay>& replay, PlayerCar* car, float raceTime)
{
    if (!replay || !car || raceTime - lastRecordTime < recordInterval)
        return;
    ReplayFrame& frame = *replay->mutable_framedata()->add_frames();
    frame.set_timestamp(raceTime);
    car->getCarTransform(*frame.mutable_transform());
    // The wait counts from the frame just taken, not from a fixed grid: with an interval of 0.5
    // and steps of 0.3, frames fall at 0, 0.6 and 1.2.
    lastRecordTime = raceTime;
}

std::shared_ptr<Replay> ReplayManager::getPersonalBest(const std::string& levelId) const
{
    return findReplay(allTimeBests, levelId);
}

std::shared_ptr<Replay> ReplayManager::getPersonalBestWithVehicle(const std::string& levelId,
                                                                  const std::string& vehicleId) const
{
    const auto bests = vehicleBests.find(vehicleId);
    return bests == vehicleBests.end() ? nullptr : findReplay(bests->second, levelId);
}

ReplayList ReplayManager::getPersonalBestsForLevel(const std::string& levelId) const
{
    ReplayList list;
    // Gives at most one run per vehicle. The order is by distance whatever the kind of level, and
    // takePersonalBestGhosts relies on it when it cuts the list.
    for (const auto& [vehicleId, bests] : vehicleBests) {
        if (std::shared_ptr<Replay> best = findReplay(bests, levelId))
            list.push_back(std::move(best));
    }
    std::ranges::stable_sort(list, DistanceSortPredicate);
    return list;
}

float ReplayManager::getBestDistance(const std::string& levelId) const
{
    const std::shared_ptr<Replay> best = getPersonalBest(levelId);
    return best ? best->distance() : 0;
}

float ReplayManager::getBestTime(const std::string& levelId) const
{
    const std::shared_ptr<Replay> best = getPersonalBest(levelId);
    return best ? best->time() : kNoBestTime;
}

bool ReplayManager::beats(const Replay& run, const Replay& other, bool distanceLevel)
{
    // Both tests are strict, so a run that equals the best does not replace it.
    return distanceLevel ? run.distance() > other.distance() : run.time() < other.time();
}

bool ReplayManager::isAllTimeBest(const std::shared_ptr<Replay>& replay) const
{
    if (!replay)
        return false;
    const std::shared_ptr<Replay> best = getPersonalBest(replay->levelid());
    // The first run on a level wins without the level being looked up. Once there is a best, an
    // unknown level gives false, as it cannot be told whether distance or time counts.
    if (!best)
        return true;
    const LevelDefinition* level = LevelManager::getInstance()->getLevelDefinitionById(replay->levelid());
    return level && beats(*replay, *best, level->levelType == LevelType::Distance);
}

void ReplayManager::forgetBests()
{
    allTimeBests.clear();
    vehicleBests.clear();
}

bool ReplayManager::rememberBest(const std::shared_ptr<Replay>& replay)
{
    // The vehicle's table takes the run without comparing, so the caller must have decided that it
    // is a best. Only the all-time table is tested, and before it is written, since a run does not
    // beat itself.
    vehicleBests[replay->vehicle()][replay->levelid()] = replay;
    if (!isAllTimeBest(replay))
        return false;
    allTimeBests[replay->levelid()] = replay;
    return true;
}

void ReplayManager::playerProfileChanged()
{
    // rememberBest puts the same replay object into both tables, so signing it here shows in
    // allTimeBests too.
    for (const auto& [vehicleId, bests] : vehicleBests) {
        for (const auto& [levelId, best] : bests)
            signWithProfile(*best);
    }
    handleInbox();
}

void ReplayManager::clearReplay(Replay* replay)
{
    // Takes ownership and deletes; null does nothing. A replay held by a shared_ptr must not come
    // here, as it would be deleted twice.
    std::unique_ptr<Replay>{replay}.reset();
}

bool ReplayManager::DistanceSortPredicate(const std::shared_ptr<Replay>& a, const std::shared_ptr<Replay>& b)
{
    return a->distance() > b->distance();
}

bool ReplayManager::TimeSortPredicate(const std::shared_ptr<LeaderboardItemData>& a,
                                      const std::shared_ptr<LeaderboardItemData>& b)
{
    return a->time() < b->time();
}
