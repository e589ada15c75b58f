/*
 * Fetches leaderboards page by page and serves single rows from a cache. The first page of a board
 * is asked for through a fetch method, and its arrival starts a new cache; getLeaderboardRow()
 * then asks for further pages as rows on them are wanted. A page goes from Absent to Loading, and
 * its reply makes it Loaded or Empty. Caches are split by filter and keyed by level, or by
 * kRankKey for the ranking. Standings take a separate path, with a map and an event of their own.
 */
#include "progress/LeaderboardManager.h"

#include "core/Utils.h"
#include "engine/io/Log.h"
#include "engine/protobuf/dnw2_messages.pb.h"
#include "progress/CareerServer.h"
#include "progress/PersonalBest.h"
#include "progress/PlayerInfo.h"

#include <algorithm>

namespace {

// Counted from the arrival of page 0; later pages do not extend it.
constexpr long kFreshSeconds = 199;

const std::string& playerId()
{
    return PlayerInfo::instance->getPlayerId();
}

CareerServer::Ids playersOf(const std::string& filter)
{
    if (filter != kFriendsFilter)
        return {};
    CareerServer::Ids ids = CareerServer::instance->getFriendIds();
    // getFriendIds() leaves the player out, but the board of friends should show that row too.
    ids.push_back(playerId());
    return ids;
}

} // namespace

LeaderboardManager* LeaderboardManager::getInstance()
{
    static LeaderboardManager instance;
    return &instance;
}

// Returns the map itself, so that callers can write to it and compare its iterators.
LeaderboardManager::CacheMap& LeaderboardManager::cachesFor(const std::string& filter)
{
    return filter == kGlobalFilter ? globalCaches : filter == kFriendsFilter ? friendCaches : otherCaches;
}

const LeaderboardCache* LeaderboardManager::getCache(const std::string& key, const std::string& filter)
{
    const auto cache = cachesFor(filter).find(key);
    return cache == cachesFor(filter).end() ? nullptr : &cache->second;
}

void LeaderboardManager::fetchTrackLbPage(const std::string& levelId, const std::string& filter, int page)
{
    const auto send = PersonalBest::isDistanceLevel(levelId) ? &CareerServer::requestLeaderboardByDistance
                                                             : &CareerServer::requestLeaderboardByTime;
    // Captures the key, filter and page by value, because the reply may come after this call has
    // returned. The reply is stored first; endLoading() then deals with a page that is still
    // waiting.
    const auto received = [=, this](const std::shared_ptr<Leaderboard>& reply) {
        leaderboardReceived(reply);
        endLoading(levelId, filter, page);
    };
    (CareerServer::instance->*send)(levelId, playerId(), filter, playersOf(filter), received, page);
}

void LeaderboardManager::fetchRankPage(const std::string& filter, int page)
{
    const auto received = [=, this](const std::shared_ptr<Leaderboard>& reply) {
        rankLeaderboardReceived(reply);
        endLoading(kRankKey, filter, page);
    };
    CareerServer::instance->requestLeaderboardByPoints(playerId(), filter, playersOf(filter), received, page);
}

// A failed request answers with a page that names nothing, and so has been ignored.
void LeaderboardManager::endLoading(const std::string& key, const std::string& filter, int page)
{
    // A page that was stored is Loaded or Empty by now and stays as it is. Looking through
    // getCache() avoids creating a cache for a first page that failed, which isIncomplete()
    // recognises by its absence.
    if (const LeaderboardCache* cache = getCache(key, filter);
        cache && getPageStatus(*cache, page) == PageStatus::Loading)
        cachesFor(filter)[key].pages[page] = {nullptr, PageStatus::Empty, true};
}

bool LeaderboardManager::isIncomplete(const std::string& key, const std::string& filter)
{
    const LeaderboardCache* cache = getCache(key, filter);
    return !cache || std::ranges::any_of(cache->pages, [](const auto& page) { return page.second.failed; });
}

LeaderboardManager::RowStatus LeaderboardManager::getLeaderboardRow(const std::string& key, const std::string& filter,
                                                                    int index, LeaderboardItemData& out)
{
    // Sends no request: a board that is missing or too old has to be started again by fetching its
    // page 0.
    if (!isCacheHit(cachesFor(filter), key))
        return RowStatus::Unavailable;
    LeaderboardCache& cache = cachesFor(filter)[key];
    const int page = findPageOffset(cache, index);
    const PageStatus status = getPageStatus(cache, page);
    if (status == PageStatus::Absent) {
        // Marked before the request goes out, so that later calls for rows of this page do not
        // send another, and endLoading() can tell that it was awaited.
        cache.pages[page].status = PageStatus::Loading;
        key == kRankKey ? fetchRankPage(filter, page) : fetchTrackLbPage(key, filter, page);
    }
    // `status` was read before the request, so a page asked for just now reports Loading even if
    // its reply is already in.
    if (status == PageStatus::Absent || status == PageStatus::Loading)
        return RowStatus::Loading;
    // An Empty page has no rows, so the search fails and the row is Unavailable.
    return findFromPage(cache.pages[page], index, cache.pageSize, out) ? RowStatus::Copied : RowStatus::Unavailable;
}

void LeaderboardManager::leaderboardReceived(const std::shared_ptr<Leaderboard>& page)
{
    if (page->has_levelid())
        leaderboardHandler(page, page->levelid());
}

void LeaderboardManager::leaderboardHandler(const std::shared_ptr<Leaderboard>& page, const std::string& key)
{
    if (!page->has_leaderboardfilter())
        return;
    engine::log("Received page start %d, offset %d, rows %d", page->pagestartposition(), page->pageoffset(),
                page->leaderboard_size());
    LeaderboardCache& cache = cachesFor(page->leaderboardfilter())[key];
    // A new page 0 drops all the other pages, so that rows of two fetches are not mixed. A request
    // still under way for a dropped page does no harm: its reply is stored in the new cache, and
    // its failure finds no Loading page to mark.
    if (page->pageoffset() == 0)
        cache = {Utils::getTimeStampNow(), kLeaderboardPageRows};
    cache.pages[page->pageoffset()] = {page, page->leaderboard().empty() ? PageStatus::Empty : PageStatus::Loaded};
    onCacheUpdated(cache);
}

void LeaderboardManager::refreshLevelLeaderboardStandings(const std::string& levelId)
{
    const auto send = PersonalBest::isDistanceLevel(levelId) ? &CareerServer::requestLeaderboardStandingsByDistance
                                                             : &CareerServer::requestLeaderboardStandingsByTime;
    (CareerServer::instance->*send)(levelId, playerId(), PlayerInfo::instance->getPlayerFlag(),
                                    CareerServer::instance->getFriendIds(),
                                    std::bind_front(&LeaderboardManager::leaderboardStandingsReceived, this));
}

void LeaderboardManager::refreshRankLeaderboardStandings()
{
    CareerServer::instance->requestLeaderboardStandingsByPoints(
        playerId(), PlayerInfo::instance->getPlayerFlag(), CareerServer::instance->getFriendIds(),
        std::bind_front(&LeaderboardManager::leaderboardStandingsReceived, this));
}

void LeaderboardManager::leaderboardStandingsReceived(const Standings& received)
{
    // The ranking has no level, so its standings arrive with an empty level id and need a key of
    // their own.
    standings[received->levelid().empty() ? kRankStandingsKey : received->levelid()] = received;
    onStandings(received);
}

int LeaderboardManager::getPlayerPosition(const std::shared_ptr<Leaderboard>& page)
{
    return PersonalBest::positionAmong(page->levelid(), page->leaderboard());
}

float LeaderboardManager::getReferenceValue(const std::string& levelId)
{
    const std::optional<PersonalBest> best = PersonalBest::find(levelId);
    // The result is 0 both without a personal best and for a best of 0.
    return best ? best->value : 0;
}

bool LeaderboardManager::isCacheHit(const CacheMap& caches, const std::string& key)
{
    const auto cache = caches.find(key);
    // A cache fetched at 1000 is still used at 1199, but not at 1200.
    return cache != caches.end() && Utils::getTimeStampNow() - cache->second.fetchTime <= kFreshSeconds;
}

int LeaderboardManager::findPageOffset(const LeaderboardCache& cache, int index)
{
    // Division rounds toward zero, so negative indexes are shifted by one first. With 10 rows a
    // page, 0 to 9 are on page 0, -1 to -10 on page -1, and -11 on page -2.
    return index >= 0 ? index / cache.pageSize : (index + 1) / cache.pageSize - 1;
}

PageStatus LeaderboardManager::getPageStatus(const LeaderboardCache& cache, int page)
{
    const auto item = cache.pages.find(page);
    return item == cache.pages.end() ? PageStatus::Absent : item->second.status;
}

bool LeaderboardManager::findFromPage(const LeaderboardCacheItem& item, int index, int pageSize,
                                      LeaderboardItemData& out)
{
    // A page above the player may be short, and then lacks its first rows.
    const int rows = item.page ? item.page->leaderboard_size() : 0;
    // Negative indexes count back from the last row of their page. With 10 rows a page and only 7
    // present, -1 is row 6, -7 is row 0, and -8 gives -1, which is refused below.
    const int row = index >= 0 ? index % pageSize : rows - 1 + (index + 1) % pageSize;
    if (row < 0 || row >= rows)
        return false;
    out = item.page->leaderboard(row);
    return true;
}

bool LeaderboardManager::findFromPage(const std::vector<std::shared_ptr<Leaderboard>>& pages, int index,
                                      LeaderboardItemData& out)
{
    // Treats the pages as one list. With pages of 10 and 5 rows, index 12 becomes 2 after the
    // first page and finds row 2 of the second. An index that is negative or past the end finds
    // nothing, and `out` keeps its contents.
    for (const auto& page : pages) {
        if (index >= 0 && index < page->leaderboard_size()) {
            out = page->leaderboard(index);
            return true;
        }
        index -= page->leaderboard_size();
    }
    return false;
}
