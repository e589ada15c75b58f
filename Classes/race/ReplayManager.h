#pragma once

#include "race/replays/ReplayTypes.h"

#include <map>
#include <string>

class LeaderboardItemData;
class PlayerCar;
enum class LevelType;

// Records the player's runs, keeps the best of each level and vehicle, and supplies the ghosts of every kind of race.
// A new best is a file in "outbox/" until the server has accepted it, and in "replays/" from then on.
//
// Its first use reads those files, and needs the levels, the game server and the asset search paths.
class ReplayManager {
public:
    static constexpr float kNoBestTime = 999.9f;

    static ReplayManager* getInstance();
    ReplayManager();

    // Recording. The interval is the least race time between two frames.
    std::shared_ptr<Replay> initRecording(const std::string& vehicleId, const std::string& levelId, float interval);
    void step(const std::shared_ptr<Replay>& replay, PlayerCar* car, float raceTime);

    // Personal bests; null where there is none.
    std::shared_ptr<Replay> getPersonalBest(const std::string& levelId) const;
    std::shared_ptr<Replay> getPersonalBestWithVehicle(const std::string& levelId, const std::string& vehicleId) const;
    // One for each vehicle, the longest first.
    ReplayList getPersonalBestsForLevel(const std::string& levelId) const;
    float getBestDistance(const std::string& levelId) const;
    float getBestTime(const std::string& levelId) const;
    bool isAllTimeBest(const std::shared_ptr<Replay>& replay) const;
    // As a career with no runs yet: the bests are forgotten, and their files stay until better ones replace them.
    void forgetBests();

    // Makes the run the best of its level and vehicle, without comparing, and queues it. False when its file
    // could not be written; the earlier best's file then stays.
    bool storeBest(const std::shared_ptr<Replay>& replay);
    // These two upload the run, and keep it when it is the vehicle's best.
    int storeDivisionRaceReplay(const std::shared_ptr<Replay>& replay, LevelType levelType,
                                StoreReplayCallback callback = {});
    void storeTimeTrialReplay(const std::shared_ptr<Replay>& replay);
    // Only uploads.
    void storeOnlineRecording(const std::shared_ptr<Replay>& replay, LevelType levelType);
    // Forgets the callback; the upload goes on.
    void cancelStoreReplay(int requestId);
    void playerProfileChanged();
    // Uploads everything in the outbox.
    void handleInbox();

    // The path is absolute or an asset's. Null, with a content error, when it cannot be read.
    static std::shared_ptr<Replay> loadReplay(const std::string& path);
    // Leaves the replay with its frames packed.
    static bool dumpToFile(const std::string& path, Replay& replay);
    static void clearReplay(Replay* replay);
    static bool DistanceSortPredicate(const std::shared_ptr<Replay>& a, const std::shared_ptr<Replay>& b);
    static bool TimeSortPredicate(const std::shared_ptr<LeaderboardItemData>& a,
                                  const std::shared_ptr<LeaderboardItemData>& b);

    // Ghost sources. Each returns its request's id, or -1 when it has called back already.
    ReplayList getReferencesForLevel(const std::string& levelId) const;
    int getTutorialRaceReplays(const std::string& levelId, const std::vector<float>& timeFactors,
                               const ReplaysCallback& callback);
    int getRaceReplays(const std::string& levelId, const std::string& sessionId, const ReplaysCallback& callback);
    int getDivisionRaceReplays(const std::string& levelId, const std::vector<float>& referenceValues,
                               const std::vector<std::string>& replayIds, const ReplaysCallback& callback);
    int getStarRaceReplays(const std::string& levelId, const ReplaysCallback& callback);
    int getWcCups(const std::string& cupId, const std::string& vehicleId, float pValue, const CupsCallback& callback);
    int getWcRaceReplays(const std::string& levelId, const std::string& vehicleId, float pValue,
                         const std::vector<std::string>& replayIds, const WcRaceCallback& callback);

    // The next race of a cup is fetched while this one is driven.
    void fetchWcRaceReplaysToCache(const std::string& levelId, const std::string& vehicleId, float pValue,
                                   const std::vector<std::string>& replayIds);
    void cacheUpdated(const std::shared_ptr<WCRace>& wcRace, int requestId, RequestStatus status);
    std::shared_ptr<WCRace> popFromCache(const std::string& levelId, const std::string& vehicleId, float pValue);
    bool isCacheHit(const std::string& /*levelId*/, const std::string& /*vehicleId*/, float /*pValue*/) const
    {
        return false;
    }

private:
    using ReplaysByLevel = std::map<std::string, std::shared_ptr<Replay>>;

    struct ReplayCacheItem {
        std::string levelId;
        std::string vehicleId;
        float pValue = 0;
        int requestId = -1;
        float wcRankAtFetch = -1;
        RequestStatus status = RequestStatus::NoReply;
        std::shared_ptr<WCRace> wcRace;
    };

    static bool beats(const Replay& run, const Replay& other, bool distanceLevel);
    void loadLocalReplays();
    void loadFromDir(const std::string& folder);
    void loadReferences();
    // True when it is the best of all vehicles as well.
    bool rememberBest(const std::shared_ptr<Replay>& replay);
    void keepIfVehicleBest(const std::shared_ptr<Replay>& replay, bool distanceLevel, int requestId);
    void awaitUpload(const Replay& replay, int requestId);
    StoreReplayCallback uploadCallback();
    void replayStored(const std::string& replayId, int requestId, RequestStatus status);
    void moveFromInbox(const std::string& baseName);

    float recordInterval = 1;
    float lastRecordTime = -1;
    ReplaysByLevel allTimeBests;
    std::map<std::string, ReplaysByLevel> vehicleBests;
    std::map<int, std::string> pendingUploads; // the outbox file's base name, by request
    std::map<int, StoreReplayCallback> storeCallbacks;
    std::map<std::string, ReplayList> references;
    std::map<std::string, ReplayCacheItem> wcReplayCache;
};
