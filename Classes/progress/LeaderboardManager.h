#pragma once

#include "core/KREvent.h"

#include <map>
#include <string>

class Leaderboard;
class LeaderboardItemData;
class LeaderboardStandings;

enum class PageStatus { Loaded = 0, Loading = 1, Empty = 2, Absent = 4 };

struct LeaderboardCacheItem {
    std::shared_ptr<Leaderboard> page;
    PageStatus status = PageStatus::Loading;
    bool failed = false; // empty because its request got no answer
};

// Page 0 holds the player; negative pages lie above it.
struct LeaderboardCache {
    long fetchTime = 0; // of page 0
    int pageSize = 40;
    std::map<int, LeaderboardCacheItem> pages;
};

// Fetches leaderboards page by page and keeps them for a while. A key is a level's id, or kRankKey.
class LeaderboardManager {
public:
    using CacheMap = std::map<std::string, LeaderboardCache>;
    using Standings = std::shared_ptr<LeaderboardStandings>;
    enum class RowStatus { Copied, Loading, Unavailable };

    static inline const std::string kRankKey = "RANK_LB";
    static inline const std::string kRankStandingsKey = "rankPoints";

    static LeaderboardManager* getInstance();

    KREvent<LeaderboardCache&> onCacheUpdated;
    KREvent<Standings> onStandings;

    // Offline, a request is answered before it returns.
    void refreshLeaderboard(const std::string& levelId, const std::string& filter)
    {
        fetchTrackLbPage(levelId, filter, 0);
    }
    void refreshRankLeaderboard(const std::string& filter) { fetchRankPage(filter, 0); }
    void fetchTrackLbPage(const std::string& levelId, const std::string& filter, int page);
    void fetchRankPage(const std::string& filter, int page);
    // Fetches the row's page when it has to.
    RowStatus getLeaderboardRow(const std::string& key, const std::string& filter, int index, LeaderboardItemData& out);
    // Null when nothing has been received for it.
    const LeaderboardCache* getCache(const std::string& key, const std::string& filter);
    // Whether a page of it got no answer, or its first page has not come at all.
    bool isIncomplete(const std::string& key, const std::string& filter);
    void leaderboardReceived(const std::shared_ptr<Leaderboard>& page);
    void rankLeaderboardReceived(const std::shared_ptr<Leaderboard>& page) { leaderboardHandler(page, kRankKey); }
    void expandLeaderboard(const std::string& /*key*/, int) {}

    void refreshLevelLeaderboardStandings(const std::string& levelId);
    void refreshRankLeaderboardStandings();
    void leaderboardStandingsReceived(const Standings& received);

    // Where the personal best would stand at the top of the page; 99 without one.
    static int getPlayerPosition(const std::shared_ptr<Leaderboard>& page);
    // The personal best, in metres or seconds; 0 without one.
    static float getReferenceValue(const std::string& levelId);

    static bool isCacheHit(const CacheMap& caches, const std::string& key);
    static int findPageOffset(const LeaderboardCache& cache, int index);
    static PageStatus getPageStatus(const LeaderboardCache& cache, int page);
    static bool findFromPage(const LeaderboardCacheItem& item, int index, int pageSize, LeaderboardItemData& out);
    static bool findFromPage(const std::vector<std::shared_ptr<Leaderboard>>& pages, int index,
                             LeaderboardItemData& out);

private:
    CacheMap& cachesFor(const std::string& filter);
    void leaderboardHandler(const std::shared_ptr<Leaderboard>& page, const std::string& key);
    void endLoading(const std::string& key, const std::string& filter, int page);

    CacheMap globalCaches;
    CacheMap friendCaches;
    CacheMap otherCaches;
    std::map<std::string, Standings> standings;
};
