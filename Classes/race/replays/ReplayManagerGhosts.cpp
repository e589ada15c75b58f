// Where ghosts come from: the assets, the server, and the cache of cup races.

#include "race/ReplayManager.h"

#include "content/levels/LevelManager.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "online/GameServer.h"
#include "progress/PlayerInfo.h"

#include <filesystem>

using namespace engine;

namespace {

// Returned in place of a request id when the callback has already run before the return, so there
// is no reply left to wait for.
constexpr int kAnswered = -1;
constexpr std::array kTutorialGhosts{"ghosts/tutorial1.dat", "ghosts/tutorial2.dat", "ghosts/tutorial3.dat"};

const LevelDefinition* findLevel(const std::string& levelId)
{
    return LevelManager::getInstance()->getLevelDefinitionById(levelId);
}

// Hands over an empty list, not null, so the callback can go through it without a check; the
// status tells the failure apart from a level without ghosts.
int failForUnknownLevel(const ReplaysCallback& callback)
{
    callback(std::make_shared<ReplayList>(), kAnswered, RequestStatus::Failed);
    return kAnswered;
}

} // namespace

// The marker file is there to find the real path of the ghosts folder; if it cannot be resolved,
// there are no references. Replays are grouped by the level id inside them, not by file name, and
// those that fail to load are left out. Entries are appended, so a second call would double them.
void ReplayManager::loadReferences()
{
    const std::filesystem::path marker = files().resolve("ghosts/dummy.txt");
    if (marker.empty())
        return;
    for (const std::string& name : files().list(marker.parent_path() / "references/")) {
        if (const std::shared_ptr<Replay> replay = loadReplay("ghosts/references/" + name))
            references[replay->levelid()].push_back(replay);
    }
}

ReplayList ReplayManager::getReferencesForLevel(const std::string& levelId) const
{
    const auto found = references.find(levelId);
    return found == references.end() ? ReplayList() : found->second;
}

// Answers from the assets before it returns, whatever the level or the time factors. A file that
// cannot be loaded is left out, so the list may hold fewer than three ghosts, or none, and the
// status is still Ok.
int ReplayManager::getTutorialRaceReplays(const std::string& /*levelId*/, const std::vector<float>& /*timeFactors*/,
                                          const ReplaysCallback& callback)
{
    auto replays = std::make_shared<ReplayList>();
    for (const char* file : kTutorialGhosts) {
        if (std::shared_ptr<Replay> replay = loadReplay(file))
            replays->push_back(std::move(replay));
    }
    callback(replays, kAnswered, RequestStatus::Ok);
    return kAnswered;
}

int ReplayManager::getRaceReplays(const std::string& levelId, const std::string& sessionId,
                                  const ReplaysCallback& callback)
{
    return GameServer::instance->requestReplays(levelId, sessionId, callback);
}

int ReplayManager::getDivisionRaceReplays(const std::string& levelId, const std::vector<float>& referenceValues,
                                          const std::vector<std::string>& replayIds, const ReplaysCallback& callback)
{
    const LevelDefinition* level = findLevel(levelId);
    if (!level)
        return failForUnknownLevel(callback);
    // Fixed short levels are run against the clock, so their ghosts are chosen by time; the other
    // level types go by distance. getStarRaceReplays() splits them the same way.
    const MessageKind kind = level->levelType == LevelType::FixedShort ? MessageKind::TimeDivisionGhosts
                                                                       : MessageKind::DistanceDivisionGhosts;
    return GameServer::instance->requestDivisionRaceReplays(levelId, referenceValues, replayIds, kind, callback);
}

int ReplayManager::getStarRaceReplays(const std::string& levelId, const ReplaysCallback& callback)
{
    const LevelDefinition* level = findLevel(levelId);
    if (!level)
        return failForUnknownLevel(callback);
    if (level->levelType == LevelType::FixedShort)
        return GameServer::instance->requestReplaysByTime(levelId, level->starCriteria, callback);
    return GameServer::instance->requestReplaysByDistance(levelId, level->starCriteria, callback);
}

int ReplayManager::getWcCups(const std::string& cupId, const std::string& vehicleId, float pValue,
                             const CupsCallback& callback)
{
    return GameServer::instance->requestCups(cupId, vehicleId, pValue, callback);
}

// Tries the cache before the server. A cached race is delivered at once, with 0 as its request id,
// and is gone from the cache afterwards, so the next race on that level needs a new fetch. For an
// unknown level the callback gets an empty race and Failed.
int ReplayManager::getWcRaceReplays(const std::string& levelId, const std::string& vehicleId, float pValue,
                                    const std::vector<std::string>& replayIds, const WcRaceCallback& callback)
{
    const LevelDefinition* level = findLevel(levelId);
    if (!level) {
        callback(std::make_shared<WCRace>(), kAnswered, RequestStatus::Failed);
        return kAnswered;
    }
    if (std::shared_ptr<WCRace> cached = popFromCache(levelId, vehicleId, pValue)) {
        log("Using cached replays");
        callback(std::move(cached), 0, RequestStatus::Ok);
        return kAnswered;
    }
    return GameServer::instance->requestWcRaceReplays(levelId, vehicleId, pValue, replayIds, level->levelType,
                                                      callback);
}

void ReplayManager::fetchWcRaceReplaysToCache(const std::string& levelId, const std::string& vehicleId, float pValue,
                                              const std::vector<std::string>& replayIds)
{
    const LevelDefinition* level = findLevel(levelId);
    if (!level)
        return;
    const float rank = PlayerInfo::instance->getWcRank();
    log("Refresh cache for level %s, vehicle %s at rank %f", levelId.c_str(), vehicleId.c_str(), rank);
    // There is one entry per level, whatever the vehicle. The old one goes before the new request,
    // so a late reply to the earlier request finds no entry waiting for it and is dropped.
    wcReplayCache.erase(levelId);
    const int id = GameServer::instance->requestWcRaceReplays(levelId, vehicleId, pValue, replayIds, level->levelType,
                                                              std::bind_front(&ReplayManager::cacheUpdated, this));
    // The entry can be made only now, as it needs the request id. It waits as NoReply with the
    // player's current rank, which popFromCache() needs to correct the finish ranks. If nothing
    // was sent, the level is left without an entry.
    if (id != GameServer::kNotSent)
        wcReplayCache[levelId] = {levelId, vehicleId, pValue, id, rank, RequestStatus::NoReply, nullptr};
}

void ReplayManager::cacheUpdated(const std::shared_ptr<WCRace>& wcRace, int requestId, RequestStatus status)
{
    // The id alone is not enough, since ids are used again on a new connection: an entry already
    // filled under the same number must not be overwritten.
    const auto entry = std::ranges::find_if(wcReplayCache, [=](const auto& cached) {
        return cached.second.requestId == requestId && cached.second.status == RequestStatus::NoReply;
    });
    if (entry == wcReplayCache.end())
        return;
    // A refusal carries an empty race, which must not be served as one without opponents.
    if (status != RequestStatus::Ok || !wcRace) {
        wcReplayCache.erase(entry);
        return;
    }
    entry->second.status = status;
    entry->second.wcRace = wcRace;
    for (const float rank : wcRace->racefinishwcranks())
        log("Cached finish rank %f", rank);
}

// Returns null if the level has no entry, the reply is still pending, the rank at the fetch was
// negative or the vehicle differs; the entry then stays in place. On a hit it is removed and its
// race handed over.
std::shared_ptr<WCRace> ReplayManager::popFromCache(const std::string& levelId, const std::string& vehicleId,
                                                    float /*pValue*/)
{
    const auto entry = wcReplayCache.find(levelId);
    if (entry == wcReplayCache.end())
        return nullptr;
    // A copy, because the erase below destroys the entry; the copied shared pointer keeps the race
    // alive.
    const ReplayCacheItem item = entry->second;
    if (item.status == RequestStatus::NoReply || item.wcRankAtFetch < 0 || item.vehicleId != vehicleId)
        return nullptr;

    log("Popping level %s, vehicle %s", levelId.c_str(), vehicleId.c_str());
    wcReplayCache.erase(entry);
    // Moves the finish ranks by what the player's rank has changed since the fetch, so that gains
    // and losses stay the same. Fetched at rank 1200 and raced at 1230, a finish rank of 1215
    // becomes 1245: still 15 above the player.
    for (float& rank : *item.wcRace->mutable_racefinishwcranks()) {
        rank += PlayerInfo::instance->getWcRank() - item.wcRankAtFetch;
        log("Cached finish rank with tweak %f", rank);
    }
    return item.wcRace;
}
